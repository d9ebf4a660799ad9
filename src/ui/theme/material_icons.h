#pragma once
// MaterialIcons: the icon font views draw their icons with ("Material Icons" from Debian's
// fonts-material-design-icons-iconfont), and the code points of the icons Penwick uses.

#include <QChar>
#include <QFont>
#include <QString>

namespace penwick {

// Contract: font() needs a running QGuiApplication; the first call adds the font file to the
// application's fonts when the system does not already list the family. When the file is
// missing too, the icons draw as the fallback font's glyphs for these code points and one
// warning is logged.
class MaterialIcons {
public:
    static constexpr const char* kFamily = "Material Icons";
    static constexpr const char* kFontFile =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

    // Code points, from the font's own name table.
    static constexpr char16_t edit = 0xe3c9;
    static constexpr char16_t search = 0xe8b6;
    static constexpr char16_t hub = 0xe9f4;
    static constexpr char16_t quiz = 0xf04c;
    static constexpr char16_t settings = 0xe8b8;

    // The icon font at pixelSize pixels.
    static QFont font(int pixelSize);
    // The text that draws icon.
    static QString glyph(char16_t icon) { return QString(QChar(icon)); }
};

} // namespace penwick
