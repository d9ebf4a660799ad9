// Photographs the editor for a person to look at: a formatted entry, its dialogs and the empty
// state, in the dark and the light theme. Runs only when PENWICK_EDITOR_SHOTS names a directory for the PNGs.

#include "core/theme/app_theme.h"
#include "core/theme/theme_state.h"
#include "editor_fixture.h"
#include "providers/tag_provider.h"
#include "services/writing_prompts.h"
#include "ui/editor/editor_tab.h"
#include "ui/editor/inspire_me_dialog.h"
#include "ui/editor/unsaved_edits_dialog.h"
#include "ui/theme/current_theme.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <memory>

namespace penwick {
namespace {

QString formattedContent(const QString& imagePath)
{
    // Rich text as a list of insert operations, one per run of text. Block formats such as header,
    // list, indent, blockquote, code-block and align sit on the newline insert that ends the line.
    // The only %1 is in the final image insert, so arg puts the image path there and nowhere else.
    return QString::fromUtf8(R"json([
 {"insert":"A slow Sunday"},{"insert":"\n","attributes":{"header":1}},
 {"insert":"Woke early and walked to the market. The "},{"insert":"tomatoes","attributes":{"bold":true}},
 {"insert":" were "},{"insert":"perfect","attributes":{"italic":true,"color":"#e67e22"}},
 {"insert":", and the baker had "},{"insert":"rye bread","attributes":{"background":"#f1c40f","color":"#2c2416"}},
 {"insert":" again. Ran "},{"insert":"git log","attributes":{"code":true}},{"insert":" out of habit; "},
 {"insert":"struck","attributes":{"strike":true}},{"insert":" and "},{"insert":"underlined","attributes":{"underline":true}},
 {"insert":" words, a "},{"insert":"link","attributes":{"link":"https://example.org"}},{"insert":".\n"},
 {"insert":"Plans"},{"insert":"\n","attributes":{"header":2}},
 {"insert":"Repot the basil"},{"insert":"\n","attributes":{"list":"ordered"}},
 {"insert":"Call Alice"},{"insert":"\n","attributes":{"list":"ordered"}},
 {"insert":"Seeds"},{"insert":"\n","attributes":{"list":"bullet"}},
 {"insert":"Compost"},{"insert":"\n","attributes":{"list":"bullet","indent":1}},
 {"insert":"Water the garden"},{"insert":"\n","attributes":{"list":"checked"}},
 {"insert":"Fix the gate"},{"insert":"\n","attributes":{"list":"unchecked"}},
 {"insert":"Small notes"},{"insert":"\n","attributes":{"header":3}},
 {"insert":"The best time to plant a tree was twenty years ago."},{"insert":"\n","attributes":{"blockquote":true}},
 {"insert":"water(garden, litres=5)"},{"insert":"\n","attributes":{"code-block":true}},
 {"insert":"Centred line"},{"insert":"\n","attributes":{"align":"center"}},
 {"insert":{"image":"%1"}},{"insert":"\n"}
])json").arg(imagePath);
}

void useTheme(ThemeVariant variant)
{
    // Only the variant differs from a default ThemeState. The theme is pushed to CurrentTheme and
    // becomes the application font family and palette, so widgets built afterwards take it up.
    const AppTheme theme = AppTheme::buildTheme(ThemeState().copyWith({.variant = variant}));
    CurrentTheme::instance().show(theme, theme.extension());
    QFont font = QApplication::font();
    font.setFamily(theme.fontFamily());
    QApplication::setFont(font);
    QApplication::setPalette(theme.palette());
}

class EditorScreenshots : public EditorFixture {};

TEST_F(EditorScreenshots, FormattedEntryAndEmptyState)
{
    const QString out = qEnvironmentVariable("PENWICK_EDITOR_SHOTS");
    // Skipped in normal runs, so the test suite writes no images.
    if (out.isEmpty())
        GTEST_SKIP() << "set PENWICK_EDITOR_SHOTS to a directory to take the pictures";
    // mkpath also creates any missing parent directories of the output path.
    QDir().mkpath(out);

    // A gradient picture saved in the fixture's temporary directory, so the entry's image insert
    // points at a file that exists.
    QImage picture(480, 200, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 480, 200);
        gradient.setColorAt(0, QColor("#f1c40f"));
        gradient.setColorAt(1, QColor("#2ecc71"));
        painter.fillRect(picture.rect(), gradient);
    }
    const QString imagePath = dir.filePath(QStringLiteral("garden.png"));
    picture.save(imagePath);

    // The entry is created before any editor opens, as the fixture requires. The tag and mood
    // below give the header something to show.
    const JournalEntry entry = addEntry(QStringLiteral("A slow Sunday"), formattedContent(imagePath));
    scope.entries().addTag(entry.id(), QStringLiteral("garden"));
    scope.entries().setMood(entry.id(), EntryMood::good);

    // One full pass per theme; the tab is created after useTheme so it is built under that theme.
    for (const auto& [variant, name] : {std::pair(ThemeVariant::dark, "dark"), std::pair(ThemeVariant::light, "light")}) {
        useTheme(variant);
        auto tab = std::make_unique<EditorTab>(scope);
        // showActive sizes the window to 800 high; the resize then makes it 1000 high for the
        // first picture.
        showActive(*tab, 1100);
        tab->resize(1100, 1000);

        scope.entries().selectEntry(entry.id());
        // The wait lets the event loop lay out and paint the newly opened entry before grab.
        QTest::qWait(100);
        tab->grab().save(QStringLiteral("%1/editor-entry-%2.png").arg(out, QLatin1String(name)));

        // Suggestions after a save, and the narrow window's one-row toolbar.
        QWidget* text = tab->findChild<QWidget*>(QStringLiteral("richTextView"));
        text->setFocus();
        // Ctrl+S on the focused text view saves the entry, which brings up the suggestions the
        // pictures show.
        QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
        // At 560 wide the toolbar fits in one row; 700 gives a wider, wrapped layout.
        tab->resize(560, 900);
        QTest::qWait(100);
        tab->grab().save(QStringLiteral("%1/editor-narrow-%2.png").arg(out, QLatin1String(name)));

        tab->resize(700, 900);
        QTest::qWait(100);
        tab->grab().save(QStringLiteral("%1/editor-wrapped-%2.png").arg(out, QLatin1String(name)));

        // The prompt is drawn with the fixed clock, so both themes show the same prompt.
        const WritingPromptEntry prompt = getRandomPrompt(std::nullopt, clock);
        editor::InspireMeDialog dialog(prompt.text(), prompt.category());
        dialog.show();
        QTest::qWait(50);
        dialog.grab().save(QStringLiteral("%1/editor-inspire-%2.png").arg(out, QLatin1String(name)));
        dialog.hide();

        // A title and a failed-save message, so the dialog has an error text to lay out.
        editor::UnsavedEditsDialog unsaved(
            QStringLiteral("A slow Sunday"),
            QStringLiteral("Could not save to the store \"entries\": Could not write to "
                           "\"/home/ada/Documents/penwick/entries.store\": No space left on device."));
        unsaved.show();
        QTest::qWait(50);
        unsaved.grab().save(QStringLiteral("%1/editor-unsaved-%2.png").arg(out, QLatin1String(name)));
        unsaved.hide();

        scope.entries().loadEntries(journalId);  // clears the selection
        tab->resize(1100, 800);
        QTest::qWait(100);
        tab->grab().save(QStringLiteral("%1/editor-empty-%2.png").arg(out, QLatin1String(name)));
        // The tab is destroyed before the next pass, so the next theme's pictures come from a
        // freshly built tab.
        tab.reset();
    }
}

} // namespace
} // namespace penwick
