// Pictures of the metadata bar, in the dark and the light theme, for a person to look at: a
// filled-in entry with its AI result and attachments, and a bare entry while an AI action runs.
// Runs only when PENWICK_SHOTS_DIR names a directory to write them to.

#include "core/theme/app_theme.h"
#include "metadata_bar_fixture.h"
#include "ui/theme/current_theme.h"

#include <QDir>
#include <QVBoxLayout>

namespace penwick {
namespace {

class MetadataBarScreenshots : public MetadataBarFixture {
protected:
    void SetUp() override
    {
        shots = qEnvironmentVariable("PENWICK_SHOTS_DIR");
        if (shots.isEmpty())
            GTEST_SKIP() << "set PENWICK_SHOTS_DIR to take the pictures";
        QDir().mkpath(shots);
        MetadataBarFixture::SetUp();
    }

    // Puts the bar on a window background the way the editor shows it, and saves one picture
    // per theme variant as metadata-bar-<name>-<variant>.png.
    void shoot(const QString& name)
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar.get());
        column->addStretch(1);
        window.resize(1000, 150);
        window.setAutoFillBackground(true);
        window.show();
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const auto& [variant, label] :
             {std::pair{ThemeVariant::dark, "dark"}, std::pair{ThemeVariant::light, "light"}}) {
            const AppTheme theme = AppTheme::buildTheme(ThemeState(QStringLiteral("journal"), variant, false, 1.0));
            QApplication::setPalette(theme.palette());
            CurrentTheme::instance().show(theme, theme.extension());
            QTest::qWait(50);
            EXPECT_TRUE(window.grab().save(
                shots + QStringLiteral("/metadata-bar-%1-%2.png").arg(name, QLatin1String(label))));
        }
        column->removeWidget(bar.get());
        bar->setParent(nullptr);
    }

    QString shots;
};

TEST_F(MetadataBarScreenshots, FilledInEntryWithResultAndAttachments)
{
    const QString id = openEntryWithAttachments({"/home/me/trips/harbour map.png", "/home/me/scans/ticket.pdf"}).id();
    for (const char* tag : {"travel", "harbour", "evening light", "family"})
        scope.entries().addTag(id, QString::fromUtf8(tag));
    scope.entries().setMood(id, EntryMood::good);
    scope.entries().togglePin(id);
    scope.entries().toggleBookmark(id);
    QTest::mouseClick(button(QStringLiteral("Attachments (2)")), Qt::LeftButton);

    // A result through the real path: a summary from the local server, longer than three lines.
    useServer();
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("A walk.")}, clock));
    server.setReplyContent(QStringLiteral(
        "A quiet evening walk along the harbour with family, watching the boats come in as the light faded. "
        "The entry reflects on slowing down, on old routines and on how small moments of calm make a busy week "
        "bearable. It ends with a plan to come back at sunrise, camera in hand, and to write more often about "
        "these ordinary, good days, the ones that pass without anyone noticing and are gone by the weekend, "
        "unless somebody writes them down."));
    QTest::mouseClick(button(QStringLiteral("Summarize (AI)")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->findChild<QWidget*>("aiResultPanel")->isVisible(); }, 15000));
    shoot(QStringLiteral("filled"));
}

TEST_F(MetadataBarScreenshots, BareEntryWhileAnActionRuns)
{
    useServer();
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("A walk.")}, clock));
    server.setNeverAnswer(true);
    QTest::mouseClick(button(QStringLiteral("Analyze Mood (AI)")), Qt::LeftButton);
    shoot(QStringLiteral("bare"));

    // The mood menu, open over the bar.
    bar->show();
    QTest::mouseClick(button(QStringLiteral("Set mood")), Qt::LeftButton);
    auto* menu = bar->findChild<QWidget*>(QStringLiteral("moodMenu"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    EXPECT_TRUE(menu->grab().save(shots + QStringLiteral("/metadata-bar-mood-menu-light.png")));
    menu->close();
}

} // namespace
} // namespace penwick
