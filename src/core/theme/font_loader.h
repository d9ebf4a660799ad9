#pragma once
// FontLoader: registers the fonts Penwick ships (the dyslexia-friendly Atkinson Hyperlegible)
// with the application at start-up, so the theme can switch to them.

#include <QString>
#include <QStringList>

namespace penwick {

// Loads every TrueType file of the given directories into the application's font database.
// Needs a running QGuiApplication. When the dyslexia font is still missing afterwards it logs
// one warning; the theme then keeps the default font.
class FontLoader {
public:
    static constexpr const char* kDyslexiaFontFamily = "Atkinson Hyperlegible";

    // directories: searched in order; one that does not exist is skipped.
    explicit FontLoader(QStringList directories);

    // The directories the program searches: fontDirectory (the fonts of the source tree the
    // program was built from), then <executable directory>/../share/penwick/fonts.
    static QStringList standardDirectories(const QString& fontDirectory);

    // True when the dyslexia font's family is known to the font database, whether loaded here
    // or installed on the system.
    static bool isDyslexiaFontAvailable();

    // Loads the fonts; returns isDyslexiaFontAvailable() afterwards.
    bool load() const;

private:
    QStringList directories_;
};

} // namespace penwick
