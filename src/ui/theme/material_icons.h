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
    // The entry metadata bar.
    static constexpr char16_t addPhotoAlternate = 0xe43e;
    static constexpr char16_t arrowDropDown = 0xe5c5;
    static constexpr char16_t attachFile = 0xe226;
    static constexpr char16_t bookmarkBorder = 0xe867;
    static constexpr char16_t insertDriveFile = 0xe24d;
    static constexpr char16_t labelOutline = 0xe893;
    static constexpr char16_t psychology = 0xea4a;
    static constexpr char16_t sell = 0xf05b;
    static constexpr char16_t summarize = 0xf071;
    static constexpr char16_t add = 0xe145;
    static constexpr char16_t bookmark = 0xe866;
    static constexpr char16_t checkBox = 0xe834;
    static constexpr char16_t checkBoxOutlineBlank = 0xe835;
    static constexpr char16_t close = 0xe5cd;
    static constexpr char16_t deleteOutline = 0xe92e;
    static constexpr char16_t note = 0xe06f;
    static constexpr char16_t pushPin = 0xf10d;
    static constexpr char16_t sort = 0xe164;
    static constexpr char16_t autoAwesome = 0xe65f;
    static constexpr char16_t checkCircle = 0xe86c;
    static constexpr char16_t checklist = 0xe6b1;
    static constexpr char16_t clear = 0xe14c;
    static constexpr char16_t code = 0xe86f;
    static constexpr char16_t dataObject = 0xead3;
    static constexpr char16_t editNote = 0xe745;
    static constexpr char16_t expandMore = 0xe5cf;
    static constexpr char16_t formatAlignCenter = 0xe234;
    static constexpr char16_t formatAlignJustify = 0xe235;
    static constexpr char16_t formatAlignLeft = 0xe236;
    static constexpr char16_t formatAlignRight = 0xe237;
    static constexpr char16_t formatBold = 0xe238;
    static constexpr char16_t formatClear = 0xe239;
    static constexpr char16_t formatColorFill = 0xe23a;
    static constexpr char16_t formatColorText = 0xe23c;
    static constexpr char16_t formatIndentDecrease = 0xe23d;
    static constexpr char16_t formatIndentIncrease = 0xe23e;
    static constexpr char16_t formatItalic = 0xe23f;
    static constexpr char16_t formatListBulleted = 0xe241;
    static constexpr char16_t formatListNumbered = 0xe242;
    static constexpr char16_t formatQuote = 0xe244;
    static constexpr char16_t formatSize = 0xe245;
    static constexpr char16_t formatStrikethrough = 0xe246;
    static constexpr char16_t formatUnderlined = 0xe249;
    static constexpr char16_t lightbulb = 0xe0f0;
    static constexpr char16_t link = 0xe157;
    static constexpr char16_t redo = 0xe15a;
    static constexpr char16_t title = 0xe264;
    static constexpr char16_t undo = 0xe166;
    static constexpr char16_t acUnit = 0xeb3b;
    static constexpr char16_t addCircleOutline = 0xe148;
    static constexpr char16_t archive = 0xe149;
    static constexpr char16_t book = 0xe865;
    static constexpr char16_t check = 0xe5ca;
    static constexpr char16_t deleteBin = 0xe872;
    static constexpr char16_t expandLess = 0xe5ce;
    static constexpr char16_t lock = 0xe897;
    static constexpr char16_t moreVert = 0xe5d4;
    static constexpr char16_t star = 0xe838;
    static constexpr char16_t starBorder = 0xe83a;
    static constexpr char16_t warning = 0xe002;
    // The search tab.
    static constexpr char16_t allInclusive = 0xeb3d;
    static constexpr char16_t barChart = 0xe26b;
    static constexpr char16_t calendarMonth = 0xebcc;
    static constexpr char16_t calendarToday = 0xe935;
    static constexpr char16_t chevronLeft = 0xe5cb;
    static constexpr char16_t chevronRight = 0xe5cc;
    static constexpr char16_t clearAll = 0xe0b8;
    static constexpr char16_t history = 0xe889;
    static constexpr char16_t searchOff = 0xea76;

    // The icon font at pixelSize pixels.
    static QFont font(int pixelSize);
    // The text that draws icon.
    static QString glyph(char16_t icon) { return QString(QChar(icon)); }
};

} // namespace penwick
