// The prompts tab over real stores, driven the way a user drives it: menus, dialogs, buttons.

#include "ui/prompts/prompts_tab.h"

#include "core/platform/plugin_registry.h"
#include "providers/entry_opener.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/prompt_provider.h"
#include "providers/selected_tab_provider.h"
#include "providers/user_message_provider.h"
#include "support/platform/fake_file_chooser.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/round_icon_button.h"
#include "ui/prompts/create_pool_dialog.h"
#include "ui/prompts/delete_pool_dialog.h"
#include "ui/prompts/import_pool_dialog.h"
#include "ui/prompts/mode_segment.h"
#include "ui/prompts/pool_detail_panel.h"
#include "ui/prompts/pool_list_panel.h"
#include "ui/prompts/pool_tile.h"
#include "ui/prompts/prompt_card.h"
#include "ui/prompts/prompt_chip.h"
#include "ui/prompts/prompt_delivery_dialog.h"
#include "ui/shell/shell_fixture.h"
#include "ui/theme/themed_label.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace penwick {
namespace {

// Runs the prompts tab over real stores, with a fake file chooser registered in a PluginRegistry
// and bound into the scope. The Save and Open File buttons therefore take queued answers instead
// of opening a system dialog. The tab is a top-level widget owned by the fixture.
class PromptsTabTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto chooser = std::make_unique<FakeFileChooser>();
        // Keeps a raw pointer after ownership moves to the registry. It stays valid because
        // `plugins` lives as long as the fixture.
        files = chooser.get();
        plugins.registerFileChooser(std::move(chooser));
        scope.bindPlugins(plugins);
    }

    void showTab()
    {
        // Tests seed the stores before calling this, so the tab is built from the state they set
        // up.
        tab = std::make_unique<PromptsTab>(scope);
        tab->resize(1000, 700);
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }

    // The dialog of type D the tab has open; null when none is.
    template <class D>
    D* openDialog() const
    {
        // Closed dialogs may still be children of the tab, so only a visible one counts. The first
        // visible match is returned.
        for (D* dialog : tab->findChildren<D*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    void chooseFromAddMenu(const QString& label)
    {
        // The add menu is freshly built and owned here, and it is deleted on both the match and
        // the no-match path. A disabled item with the right text is treated as missing.
        QMenu* menu = tab->poolList().buildAddMenu();
        for (QAction* action : menu->actions()) {
            if (action->text() == label && action->isEnabled()) {
                action->trigger();
                delete menu;
                return;
            }
        }
        delete menu;
        FAIL() << "no menu entry " << label.toStdString();
    }

    PoolTile* tile(const QString& name) const
    {
        for (PoolTile* tile : tab->poolList().tiles()) {
            // Tiles are matched by accessible name. Hidden tiles are skipped, so a deleted pool's
            // tile reads as nullptr.
            if (!tile->isHidden() && tile->accessibleName() == name)
                return tile;
        }
        return nullptr;
    }

    static void chooseFromTileMenu(PoolTile* tile, const QString& label)
    {
        std::unique_ptr<QMenu> menu(tile->buildMenu());
        for (QAction* action : menu->actions()) {
            if (action->text() == label) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no tile menu entry " << label.toStdString();
    }

    // The priority is set as raw text rather than typed. The first test shows that a non-numeric
    // priority saves as 0.
    void createPool(const QString& name, DeliveryMode mode, const QString& priority = "0")
    {
        chooseFromAddMenu("New Pool");
        CreatePoolDialog* dialog = openDialog<CreatePoolDialog>();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->nameField(), name);
        QTest::mouseClick(dialog->segment(mode), Qt::LeftButton);
        dialog->priorityField()->setText(priority);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    }

    void addPrompt(const QString& text, const QString& category = {}, const QString& weight = {})
    {
        PoolDetailPanel& detail = tab->detail();
        if (!detail.isAdding()) {
            // An empty pool offers a different button for its first prompt than a pool that
            // already has some.
            auto* addButton = detail.findChild<FlatButton*>(scope.prompts().state().selectedPoolPrompts().isEmpty()
                                                                ? "addFirstPromptButton"
                                                                : "addPromptButton");
            ASSERT_NE(addButton, nullptr);
            QTest::mouseClick(addButton, Qt::LeftButton);
        }
        ASSERT_TRUE(detail.isAdding());
        QTest::keyClicks(&detail.addTextField(), text);
        QTest::keyClicks(&detail.addCategoryField(), category);
        // The weight field is typed into only when a weight is given, since it is hidden in pools
        // that are not weighted.
        if (!weight.isEmpty())
            QTest::keyClicks(&detail.addWeightField(), weight);
        // Confirming closes the form when a prompt is added. With blank text the form stays open
        // and nothing is stored.
        QTest::mouseClick(detail.findChild<RoundIconButton*>("confirmAddPrompt"), Qt::LeftButton);
    }

    // The scope's current user message, or nullopt when none is showing.
    std::optional<QString> message() { return scope.userMessages().state(); }

    PluginRegistry plugins;
    FakeFileChooser* files = nullptr;
    std::unique_ptr<PromptsTab> tab;
};

TEST_F(PromptsTabTest, CreatePoolAddPromptsAndGetOne)
{
    showTab();
    EXPECT_NE(tab->findChild<QWidget*>("noPoolsView"), nullptr);
    EXPECT_TRUE(tab->findChild<QWidget*>("noPoolSelectedView")->isVisible());

    createPool("Evening", DeliveryMode::sequential, "not a number");
    const std::optional<PromptPool> pool = scope.prompts().state().selectedPool();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->name(), "Evening");
    EXPECT_EQ(pool->deliveryMode(), DeliveryMode::sequential);
    EXPECT_EQ(pool->priority(), 0);
    ASSERT_NE(tile("Evening"), nullptr);
    EXPECT_TRUE(tile("Evening")->isSelected());
    EXPECT_TRUE(tab->detail().isVisible());
    // Only a weighted pool shows the weight field.
    EXPECT_TRUE(tab->detail().addWeightField().isHidden());  // not a weighted pool

    addPrompt("What went well?", "Daily");
    EXPECT_FALSE(tab->detail().isAdding());
    ASSERT_EQ(tab->detail().cards().size(), 1);
    EXPECT_EQ(tab->detail().cards()[0]->prompt().category(), QString("Daily"));
    EXPECT_EQ(tab->detail().findChild<PromptChip*>("poolCountChip")->text(), "1 prompts");
    // Surrounding spaces are trimmed before the prompt is stored, as the check on its text below
    // shows.
    addPrompt("  Who helped?  ");
    addPrompt("   ");  // ignored: the form stays open with nothing added
    EXPECT_TRUE(tab->detail().isAdding());
    ASSERT_EQ(scope.prompts().state().selectedPoolPrompts().size(), 2);
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts()[1].text(), "Who helped?");

    // A sequential pool hands out prompts in order, so the first one added comes first.
    QTest::mouseClick(&tab->detail().getPromptButton(), Qt::LeftButton);
    PromptDeliveryDialog* delivery = openDialog<PromptDeliveryDialog>();
    ASSERT_NE(delivery, nullptr);
    EXPECT_EQ(delivery->prompt().text(), "What went well?");
    EXPECT_EQ(delivery->findChild<ThemedLabel*>("deliveryPoolName")->text(), "From: Evening");

    QTest::mouseClick(delivery->skipButton(), Qt::LeftButton);
    // QTRY_VERIFY polls, since the next delivery dialog is allowed to appear after the skip rather
    // than at once.
    QTRY_VERIFY(openDialog<PromptDeliveryDialog>() != nullptr &&
                openDialog<PromptDeliveryDialog>()->prompt().text() == "Who helped?");
    // Skipping still counts as a use and moves the pool's position on to 2.
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts()[0].useCount(), 1);  // skipped, still counted
    EXPECT_EQ(scope.prompts().state().selectedPool()->currentPosition(), 2);
    QTest::keyClick(openDialog<PromptDeliveryDialog>(), Qt::Key_Escape);
    EXPECT_EQ(openDialog<PromptDeliveryDialog>(), nullptr);
}

TEST_F(PromptsTabTest, WriteEntryOpensTheNewEntryInTheEditorOrAsksForAJournal)
{
    // Arguments as used throughout: name, description, delivery mode, enabled, priority.
    const PromptPool pool = scope.prompts().createPool("P", std::nullopt, DeliveryMode::random, true, 0);
    scope.prompts().addPrompt(pool.id(), "Write a letter from your future self, ten years from now.", std::nullopt,
                              1.0, std::nullopt);
    scope.selectedTab().select(SelectedTabNotifier::kPromptsTab);
    showTab();

    QTest::mouseClick(&tab->detail().getPromptButton(), Qt::LeftButton);
    ASSERT_NE(openDialog<PromptDeliveryDialog>(), nullptr);
    QTest::mouseClick(openDialog<PromptDeliveryDialog>()->writeButton(), Qt::LeftButton);
    // With no journal selected, Write only posts a message; no entry is created and the tab stays
    // put.
    EXPECT_EQ(message(), QString("Select a journal first"));
    EXPECT_EQ(storage.entriesBox().length(), 0);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kPromptsTab);

    const QString journal = scope.journals().createJournal("Home", {}, {}, {}).id();
    scope.entryOpener().openJournal(journal);
    QTest::mouseClick(&tab->detail().getPromptButton(), Qt::LeftButton);
    QTest::mouseClick(openDialog<PromptDeliveryDialog>()->writeButton(), Qt::LeftButton);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    const std::optional<JournalEntry> entry = scope.entries().state().selectedEntry();
    ASSERT_TRUE(entry);
    // The title is "Prompt: " followed by the first 40 characters of the prompt and "...". Here
    // those characters end at "te" of "ten".
    EXPECT_EQ(entry->title(), "Prompt: Write a letter from your future self, te...");
    EXPECT_EQ(entry->journalId(), journal);
}

TEST_F(PromptsTabTest, GetPromptIsRefusedForDisabledPoolsAndSaysWhenNothingIsAvailable)
{
    const PromptPool pool = scope.prompts().createPool("Quiet", std::nullopt, DeliveryMode::random, false, 0);
    showTab();
    EXPECT_FALSE(tab->detail().getPromptButton().isEnabled());
    // The disabled chip is shown, and the Get Prompt button above is disabled.
    EXPECT_NE(tab->detail().findChild<PromptChip*>("poolDisabledChip")->isHidden(), true);
    EXPECT_TRUE(tab->findChild<QWidget*>("noPromptsView")->isVisible());

    chooseFromTileMenu(tile("Quiet"), "Enable");
    EXPECT_TRUE(scope.prompts().state().pool(pool.id())->enabled());
    EXPECT_TRUE(tab->detail().getPromptButton().isEnabled());
    QTest::mouseClick(&tab->detail().getPromptButton(), Qt::LeftButton);
    // The pool is enabled but holds no prompts, so Get Prompt posts this message instead of
    // opening a dialog.
    EXPECT_EQ(message(), QString("No available prompts (all may be on cooldown)"));
    EXPECT_EQ(openDialog<PromptDeliveryDialog>(), nullptr);

    // The eye toggles it back.
    QTest::mouseClick(&tile("Quiet")->eye(), Qt::LeftButton);
    EXPECT_FALSE(scope.prompts().state().pool(pool.id())->enabled());
}

TEST_F(PromptsTabTest, ExportCopiesTheDocumentAndImportAddsItBack)
{
    scope.prompts().loadStarterPack("mindfulness");
    showTab();
    chooseFromAddMenu("Gratitude");
    const std::optional<PromptPool> gratitude = scope.prompts().state().selectedPool();
    ASSERT_TRUE(gratitude);
    EXPECT_EQ(gratitude->name(), "Gratitude");
    // Choosing Gratitude from the add menu creates and selects a pool of ten prompts.
    EXPECT_EQ(tab->detail().cards().size(), 10);

    QTest::mouseClick(&tab->detail().exportButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    // The clipboard gets the same text that exportPoolAsJson produces.
    EXPECT_EQ(copied, scope.prompts().exportPoolAsJson(gratitude->id()));
    EXPECT_TRUE(tab->noticeBar().isVisible());
    EXPECT_EQ(tab->noticeBar().message(), "Pool JSON copied to clipboard");

    // Saved into a directory the user chooses, the file holds the same document.
    files->queueAnswer(dir.path());
    QTest::mouseClick(&tab->detail().saveButton(), Qt::LeftButton);
    EXPECT_EQ(tab->noticeBar().message(), "Pool saved to " + dir.filePath("Gratitude.json"));
    QFile saved(dir.filePath("Gratitude.json"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), copied);

    chooseFromAddMenu("Import from JSON");
    ImportPoolDialog* dialog = openDialog<ImportPoolDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->textField()->setPlainText(copied);
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    // The import adds one pool to the two already there and selects it. It gets a new id but keeps
    // the name and all ten prompts.
    ASSERT_EQ(scope.prompts().state().pools.size(), 3);
    const std::optional<PromptPool> imported = scope.prompts().state().selectedPool();
    EXPECT_NE(imported->id(), gratitude->id());
    EXPECT_EQ(imported->name(), "Gratitude");
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts().size(), 10);

    // A document that does not read changes nothing and says why.
    chooseFromAddMenu("Import from JSON");
    openDialog<ImportPoolDialog>()->textField()->setPlainText(R"({"pool": {"name": "X"}})");
    QTest::mouseClick(openDialog<ImportPoolDialog>()->importButton(), Qt::LeftButton);
    // A pool without a "prompts" list is refused with this message, and no pool is added.
    EXPECT_EQ(message(), QString("Import failed: the document has no \"prompts\" list"));
    EXPECT_EQ(scope.prompts().state().pools.size(), 3);

    // Blank text imports nothing and says nothing.
    scope.userMessages().dismiss();
    chooseFromAddMenu("Import from JSON");
    openDialog<ImportPoolDialog>()->textField()->setPlainText("  \n ");
    QTest::mouseClick(openDialog<ImportPoolDialog>()->importButton(), Qt::LeftButton);
    EXPECT_EQ(message(), std::nullopt);
    EXPECT_EQ(scope.prompts().state().pools.size(), 3);
}

TEST_F(PromptsTabTest, ImportFromAFileTheUserOpens)
{
    const PromptPool pool = scope.prompts().createPool("Filed", std::nullopt, DeliveryMode::weighted, true, 0);
    const QString path = dir.filePath("filed.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds this pool's own export, written before the tab exists.
    file.write(scope.prompts().exportPoolAsJson(pool.id()).toUtf8());
    file.close();
    showTab();

    files->queueAnswer(path);
    chooseFromAddMenu("Import from JSON");
    // Open File reads the chosen file, imports it and closes the dialog. The new pool is selected,
    // not the one exported.
    QTest::mouseClick(openDialog<ImportPoolDialog>()->openFileButton(), Qt::LeftButton);
    EXPECT_EQ(openDialog<ImportPoolDialog>(), nullptr);
    ASSERT_EQ(scope.prompts().state().pools.size(), 2);
    EXPECT_NE(scope.prompts().state().selectedPoolId, pool.id());

    // A path that does not exist leaves the pools unchanged and reports why.
    files->queueAnswer(dir.filePath("missing.json"));
    chooseFromAddMenu("Import from JSON");
    QTest::mouseClick(openDialog<ImportPoolDialog>()->openFileButton(), Qt::LeftButton);
    ASSERT_TRUE(message());
    EXPECT_TRUE(message()->startsWith("Import failed: cannot open")) << message()->toStdString();
    EXPECT_EQ(scope.prompts().state().pools.size(), 2);
}

TEST_F(PromptsTabTest, EditClearsTheDescriptionAndDeleteAsksFirst)
{
    // Morning has a description and priority 0; Evening has none and priority 1.
    scope.prompts().createPool("Morning", QString("Before coffee"), DeliveryMode::random, true, 0);
    const PromptPool evening = scope.prompts().createPool("Evening", std::nullopt, DeliveryMode::random, true, 1);
    showTab();
    PoolTile* morning = tile("Morning");
    ASSERT_NE(morning, nullptr);
    EXPECT_FALSE(morning->findChild<ThemedLabel*>("poolDescription")->isHidden());

    chooseFromTileMenu(morning, "Edit");
    CreatePoolDialog* edit = openDialog<CreatePoolDialog>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), "Edit Pool");
    EXPECT_EQ(edit->descriptionField()->toPlainText(), "Before coffee");
    edit->descriptionField()->clear();
    QTest::mouseClick(edit->segment(DeliveryMode::weighted), Qt::LeftButton);
    QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
    const std::optional<PromptPool> saved = scope.prompts().state().pools[0];
    // A cleared description is stored as nullopt, not as an empty string, and the tile then hides
    // its description label.
    EXPECT_EQ(saved->description(), std::nullopt);
    EXPECT_EQ(saved->deliveryMode(), DeliveryMode::weighted);
    EXPECT_TRUE(tile("Morning")->findChild<ThemedLabel*>("poolDescription")->isHidden());

    // Deleting asks; Cancel keeps the pool, Delete removes it.
    chooseFromTileMenu(tile("Evening"), "Delete");
    ASSERT_NE(openDialog<DeletePoolDialog>(), nullptr);
    // Cancel closes the confirmation and keeps the pool.
    QTest::mouseClick(openDialog<DeletePoolDialog>()->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    EXPECT_TRUE(scope.prompts().state().pool(evening.id()));
    chooseFromTileMenu(tile("Evening"), "Delete");
    QTest::mouseClick(openDialog<DeletePoolDialog>()->deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(scope.prompts().state().pool(evening.id()));
    // Deleting clears the selection, and the no-pool-selected view comes back.
    EXPECT_EQ(scope.prompts().state().selectedPoolId, std::nullopt);
    EXPECT_TRUE(tab->findChild<QWidget*>("noPoolSelectedView")->isVisible());
    EXPECT_EQ(tile("Evening"), nullptr);
}

TEST_F(PromptsTabTest, PromptCardsEditInPlaceAndShowWeightsInWeightedPools)
{
    const PromptPool pool = scope.prompts().createPool("W", std::nullopt, DeliveryMode::weighted, true, 0);
    showTab();
    // Empty category and weight 2.5 in a weighted pool: the card shows "w:2.5" and hides its
    // category chip.
    addPrompt("Heavy", "", "2.5");
    ASSERT_EQ(tab->detail().cards().size(), 1);
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts()[0].weight(), 2.5);
    PromptCard* card = tab->detail().cards()[0];
    EXPECT_EQ(card->findChild<ThemedLabel*>("promptWeight")->text(), "w:2.5");
    EXPECT_TRUE(card->findChild<PromptChip*>("promptCategory")->isHidden());

    QTest::mouseClick(&card->editButton(), Qt::LeftButton);
    ASSERT_TRUE(card->isEditing());
    card->editField().selectAll();
    QTest::keyClicks(&card->editField(), "Lighter");
    // Cancel puts the saved text back into the field and leaves the store untouched.
    QTest::mouseClick(&card->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(card->isEditing());
    EXPECT_EQ(card->editField().toPlainText(), "Heavy");
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts()[0].text(), "Heavy");

    QTest::mouseClick(&card->editButton(), Qt::LeftButton);
    card->editField().selectAll();
    QTest::keyClicks(&card->editField(), "  Lighter ");
    // Return saves the edit trimmed and keeps the prompt's weight.
    QTest::keyClick(&card->editField(), Qt::Key_Return);
    EXPECT_FALSE(card->isEditing());
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts()[0].text(), "Lighter");
    EXPECT_EQ(scope.prompts().state().selectedPoolPrompts()[0].weight(), 2.5);

    // Deleting a card asks nothing and removes the prompt at once. The empty pool then shows the
    // no-prompts view.
    QTest::mouseClick(&tab->detail().cards()[0]->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(scope.prompts().state().promptsByPool.value(pool.id()).isEmpty());
    EXPECT_TRUE(tab->findChild<QWidget*>("noPromptsView")->isVisible());
}

} // namespace
} // namespace penwick
