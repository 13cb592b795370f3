// The resources as KARDO.dll carries them: the string table, the toolbar
// bitmaps, the version resource and the properties dialog template, read
// back from the loaded module and from the live dialog.
#include <windows.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::kMenuText;
using plugin_test::kMenuTextW;
using plugin_test::kPoison;
using plugin_test::kStatusHint;
using plugin_test::kStatusHintW;
using plugin_test::kUninstallQuestion;
using plugin_test::kUninstallQuestionW;
using plugin_test::kVersionText;
using plugin_test::kVersionTextW;
using standin::StandInFrame;

namespace {

// MAKELANGID puts the sublanguage above bit 10: 1 << 10 | 0x11 = 0x0411, the same number that
// starts the version string block's name further down.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Reads resources straight from the module that the host has loaded. The handle is borrowed from
// the host, so no test frees it.
class Resources : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        // Valid only after the base SetUp has run, hence the order.
        module = host.plugInModule();
    }

    // The bytes of a resource of the module in Japanese.
    std::vector<unsigned char> Resource(LPCSTR type, WORD id) {
        HRSRC info = FindResourceExA(module, type, MAKEINTRESOURCEA(id), kJapanese);
        // An empty vector stands for a missing resource; callers check the size before they read.
        if (!info) return {};
        HGLOBAL handle = LoadResource(module, info);
        const unsigned char* data = static_cast<const unsigned char*>(LockResource(handle));
        // A copy, so the result does not depend on the module's memory. What LockResource returns
        // needs no unlocking or freeing.
        return std::vector<unsigned char>(data, data + SizeofResource(module, info));
    }

    HMODULE module = nullptr;
};

// --- String table ----------------------------------------------------------

struct StringCase {
    const char* name;
    UINT id;
    // The text in the ANSI code page; wide holds the same text in UTF-16, so the two lengths can
    // differ.
    const char* ansi;
    const wchar_t* wide;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class StringTable : public Resources, public testing::WithParamInterface<StringCase> {};

TEST_P(StringTable, AnsiAndUtf16) {
    const StringCase& c = GetParam();
    char ansi[128];
    // With the poison in place, EXPECT_STREQ can pass only if LoadStringA wrote the text and its
    // terminator.
    std::memset(ansi, kPoison, sizeof ansi);
    // Returns bytes without the terminator, not characters, which is why strlen is the right
    // measure for double-byte text.
    const int bytes = LoadStringA(module, c.id, ansi, sizeof ansi);
    EXPECT_EQ(bytes, static_cast<int>(std::strlen(c.ansi)));
    EXPECT_STREQ(ansi, c.ansi);
    wchar_t wide[128] = {};
    // Here the size and the result count wchar_t units, so 128 is passed and not sizeof wide.
    const int units = LoadStringW(module, c.id, wide, 128);
    EXPECT_EQ(units, static_cast<int>(wcslen(c.wide)));
    EXPECT_EQ(std::wstring(wide), std::wstring(c.wide));
}

INSTANTIATE_TEST_SUITE_P(
    Strings, StringTable,
    testing::Values(
        StringCase{"menu_text", 1, kMenuText, kMenuTextW},
        StringCase{"status_hint", 2, kStatusHint, kStatusHintW},
        StringCase{"uninstall_question", 3, kUninstallQuestion, kUninstallQuestionW},
        StringCase{"author", 4, "Torvak", L"Torvak"},
        StringCase{"version", 5, kVersionText, kVersionTextW}));

TEST_F(Resources, StringTableIsJapaneseAndHasNoSixthString) {
    // Strings 1 to 15 share the first block.
    EXPECT_FALSE(Resource(RT_STRING, 1).empty());
    char text[16];
    std::memset(text, kPoison, sizeof text);
    // String id n lies in block n / 16 + 1, so 6 falls into block 1, which was just found. The 0
    // therefore means an empty slot and not a missing block.
    EXPECT_EQ(LoadStringA(module, 6, text, sizeof text), 0);
}

// --- Toolbar bitmaps -----------------------------------------------------------

struct BitmapCase {
    const char* name;
    WORD id;
    // Both width and height, as the pictures are square.
    LONG size;
    WORD bits;
    // Expected in all four corners, so it is the ground around the picture.
    DWORD corner;  // 0xRRGGBB
    DWORD shows;   // a colour of the picture itself: the folder, the page, the lettering
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

class Bitmaps : public Resources, public testing::WithParamInterface<BitmapCase> {};

// Returns one pixel as 0xRRGGBB, with y counted from the top. Handles uncompressed data of 24, 8
// or 4 bits; the palette is not touched for 24 bits.
DWORD PixelAt(const BITMAPINFOHEADER& header, const unsigned char* bits, const RGBQUAD* palette, LONG x, LONG y) {
    // Each row is padded to whole DWORDs. 16 pixels of 4 bits are 64 bits: (64 + 31) / 32 * 4 = 8
    // bytes. 24 pixels of 24 bits are 576 bits, which gives 72 bytes.
    const LONG stride = (header.biWidth * header.biBitCount + 31) / 32 * 4;
    const unsigned char* row = bits + (header.biHeight - 1 - y) * stride;  // bottom-up
    RGBQUAD c{};
    if (header.biBitCount == 24) {
        // A 24-bit pixel is stored blue first.
        c.rgbBlue = row[x * 3];
        c.rgbGreen = row[x * 3 + 1];
        c.rgbRed = row[x * 3 + 2];
    } else if (header.biBitCount == 8) {
        c = palette[row[x]];
    } else {
        // Two pixels share a byte, the left one in the high half: x = 4 is the high half of row[2]
        // and x = 5 its low half.
        c = palette[(x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F];
    }
    // Red ends up on top, as in BitmapCase; a COLORREF has red at the bottom.
    return static_cast<DWORD>(c.rgbRed) << 16 | static_cast<DWORD>(c.rgbGreen) << 8 | c.rgbBlue;
}

TEST_P(Bitmaps, SizeDepthPaletteAndCorners) {
    const BitmapCase& c = GetParam();
    const std::vector<unsigned char> data = Resource(RT_BITMAP, c.id);
    // Fatal, since the header is copied out of the data next.
    ASSERT_GE(data.size(), sizeof(BITMAPINFOHEADER)) << "no Japanese bitmap " << c.id;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data.data(), sizeof header);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, c.size);
    EXPECT_EQ(header.biHeight, c.size);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, c.bits);
    // PixelAt computes row addresses directly, which works only for uncompressed rows.
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));

    // A biClrUsed of 0 means the full palette for the depth: 16 entries at 4 bits, 256 at 8 bits.
    const DWORD paletteEntries = c.bits == 24 ? 0 : (header.biClrUsed ? header.biClrUsed : 1u << c.bits);
    // A shortened palette is legal in the format but not accepted here.
    EXPECT_EQ(paletteEntries, c.bits == 24 ? 0u : 1u << c.bits);
    const LONG stride = (c.size * c.bits + 31) / 32 * 4;
    // The parts must fill the resource exactly. Bitmap 101: 40 + 16 * 4 + 8 * 16 = 232 bytes.
    // Bitmap 109 has no palette: 40 + 48 * 16 = 808. Fatal, because the pixel reads below rely on
    // these sizes.
    ASSERT_EQ(data.size(), sizeof header + paletteEntries * sizeof(RGBQUAD) + stride * c.size);

    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(data.data() + sizeof header);
    const unsigned char* bits = data.data() + sizeof header + paletteEntries * sizeof(RGBQUAD);
    const LONG last = c.size - 1;
    for (const POINT& p : {POINT{0, 0}, POINT{last, 0}, POINT{0, last}, POINT{last, last}}) {
        SCOPED_TRACE(testing::Message() << "corner " << p.x << "," << p.y);
        EXPECT_EQ(PixelAt(header, bits, palette, p.x, p.y), c.corner);
    }
    // The picture, not a plain ground: its own colour is there.
    int shown = 0;
    for (LONG y = 0; y < c.size; ++y) {
        // The comparison counts as 1 or 0, so shown is the number of pixels in that colour.
        for (LONG x = 0; x < c.size; ++x) shown += PixelAt(header, bits, palette, x, y) == c.shows;
    }
    EXPECT_GE(shown, 8) << std::hex << "colour 0x" << c.shows;

    // And the system loads it.
    HBITMAP loaded = LoadBitmapA(module, MAKEINTRESOURCEA(c.id));
    ASSERT_NE(loaded, nullptr);
    BITMAP info{};
    GetObjectA(loaded, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.size);
    // A bitmap from LoadBitmapA belongs to the caller.
    DeleteObject(loaded);
}

constexpr DWORD kWhite = 0xFFFFFF;
// The same number that the mask colour query returns in test_queries.cpp. With three equal bytes
// it reads alike as 0xRRGGBB and as a COLORREF.
constexpr DWORD kGrey = 0x808080;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kYellow = 0xFFFF00;
constexpr DWORD kCyan = 0x00FFFF;
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kSilver = 0xC0C0C0;

// Odd ids are 16 pixels wide and even ids 24. The depth rises with the id: 4 bits for 101 and 102,
// 8 bits for 103 to 108, 24 bits from 109 on.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, Bitmaps,
    testing::Values(BitmapCase{"b101_folder_with_page", 101, 16, 4, kWhite, kYellow},
                    BitmapCase{"b102_list", 102, 24, 4, kGrey, kBlack},
                    BitmapCase{"b103_folder", 103, 16, 8, kGrey, kYellow},
                    BitmapCase{"b104_folder", 104, 24, 8, kGrey, kYellow},
                    BitmapCase{"b105_disab", 105, 16, 8, kWhite, kGrey},
                    BitmapCase{"b106_disable", 106, 24, 8, kWhite, kGrey},
                    BitmapCase{"b107_open_cyan_page", 107, 16, 8, kGrey, kCyan},
                    BitmapCase{"b108_open_copy_page", 108, 24, 8, kGrey, kRed},
                    BitmapCase{"b109_folder", 109, 16, 24, kGrey, kYellow},
                    BitmapCase{"b110_folder", 110, 24, 24, kGrey, kYellow},
                    BitmapCase{"b111_grey_list", 111, 16, 24, kBlack, kSilver},
                    BitmapCase{"b112_black_list", 112, 24, 24, kGrey, kBlack},
                    BitmapCase{"b113_open_cyan_page", 113, 16, 24, kGrey, kCyan},
                    BitmapCase{"b114_open_copy_page", 114, 24, 24, kGrey, kRed}));

// --- Version resource --------------------------------------------------------

TEST_F(Resources, VersionResource) {
    char path[MAX_PATH] = {};
    // The version functions take a file name and not a module handle, so the path of the loaded
    // DLL is fetched first.
    ASSERT_GT(GetModuleFileNameA(module, path, MAX_PATH), 0u);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));

    // Points into block, as do the later results of VerQueryValueA; block has to outlive them and
    // nothing is freed.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // The first word of the pair is the language; the code page that follows it is not checked
    // here.
    EXPECT_EQ(translation[0], kJapanese);

    struct Field {
        const char* name;
        const char* value;
    };
    const Field fields[] = {
        {"CompanyName", "Torvak"},
        {"FileDescription", kMenuText},
        {"FileVersion", "1.0.1.0"},
        {"InternalName", "KARDO.dll"},
        {"OriginalFilename", "KARDO.dll"},
        {"ProductName", "KARDO"},
        {"ProductVersion", "1.0.0.0"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        char* value = nullptr;
        // The block name is the language and the code page in hex: 0411 is Japanese and 04b0 is
        // 1200, UTF-16. The A function still hands the value over in ANSI, so it can be compared
        // with kMenuText.
        const std::string query = std::string("\\StringFileInfo\\041104b0\\") + f.name;
        ASSERT_TRUE(VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
        EXPECT_STREQ(value, f.value);
    }
}

// --- Dialog template 101 -----------------------------------------------------------

struct Control {
    // -1 for the two group boxes, which nobody looks up by id.
    int id;
    const char* className;  // "Button" or "Edit"
    DWORD style;
    const char* text;  // code page 932
    // Not a true rectangle: right holds the width and bottom the height, in the template test as
    // in the live one.
    RECT rect;         // x, y, width, height in dialog units
};

// Contains WS_BORDER (0x00800000) and WS_TABSTOP (0x00010000), the two bits that the live dialog
// test handles on their own.
constexpr DWORD kEditStyle = 0x50810080;
constexpr DWORD kOkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCancelStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
// No WS_TABSTOP, unlike OK and Cancel: the Tab key passes over the browse buttons.
constexpr DWORD kBrowseStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;

// The rows: edit id, edit y, button y.
constexpr int kRows[20][3] = {
    {1000, 19, 19},   {1002, 33, 33},   {1003, 47, 47},   {1004, 61, 61},   {1005, 75, 75},
    {1006, 89, 89},   {1007, 103, 103}, {1008, 122, 121}, {1009, 135, 135}, {1010, 153, 153},
    {1011, 166, 166}, {1012, 180, 180}, {1013, 193, 193}, {1014, 207, 208}, {1015, 221, 221},
    {1016, 237, 237}, {1017, 250, 250}, {1018, 263, 263}, {1019, 276, 277}, {1020, 289, 289},
};
constexpr int kExtensionX[5] = {44, 78, 112, 145, 178};

// The order is part of the expectation: both dialog tests compare control i with entry i. There
// are 3 + 20 + 1 + 5 + 20 = 49 entries.
std::vector<Control> ExpectedControls() {
    std::vector<Control> controls = {
        {IDOK, "Button", kOkStyle, "OK", {202, 354, 50, 14}},
        {IDCANCEL, "Button", kCancelStyle, "Cancel", {255, 354, 50, 14}},
        // 参照するデレクトリ
        {-1, "Button", kGroupStyle, "\x8E\x51\x8F\xC6\x82\xB7\x82\xE9\x83\x66\x83\x8C\x83\x4E\x83\x67\x83\x8A",
         {19, 7, 290, 302}},
    };
    for (const auto& row : kRows) controls.push_back({row[0], "Edit", kEditStyle, "", {24, row[1], 256, 12}});
    // 拡張子（.CBL)
    controls.push_back({-1, "Button", kGroupStyle, "\x8A\x67\x92\xA3\x8E\x71\x81\x69\x2E\x43\x42\x4C\x29", {18, 309, 290, 37}});
    // Ids 1051 to 1055, from left to right.
    for (int e = 0; e < 5; ++e) controls.push_back({1051 + e, "Edit", kEditStyle, "", {kExtensionX[e], 323, 30, 14}});
    // Button 1101 + r belongs to the edit in kRows[r]. Its y comes from the third column, since in
    // a few rows it is one unit off the edit's.
    for (int r = 0; r < 20; ++r) controls.push_back({1101 + r, "Button", kBrowseStyle, "...", {281, kRows[r][2], 11, 12}});
    return controls;
}

// Reads the DLGTEMPLATEEX layout: WORDs, DWORDs and zero-terminated UTF-16.
class TemplateReader {
public:
    // Keeps a reference and no copy, so the vector must outlive the reader.
    explicit TemplateReader(const std::vector<unsigned char>& data) : data_(data) {}
    WORD Word() { return Read<WORD>(); }
    DWORD Dword() { return Read<DWORD>(); }
    short Short() { return Read<short>(); }
    unsigned char Byte() { return Read<unsigned char>(); }
    std::wstring String() {
        std::wstring s;
        // Takes the terminator as well, leaving the position on the next field. A read past the
        // end yields 0 and so ends the loop too.
        for (WORD w = Word(); w != 0 && ok(); w = Word()) s.push_back(static_cast<wchar_t>(w));
        return s;
    }
    // A class or menu: none, an atom (0xFFFF then the number), or a name.
    std::wstring NameOrOrdinal(WORD* ordinal) {
        *ordinal = 0;
        // Looks ahead without moving, because a name starts at this very position and String must
        // still see its first character.
        if (pos_ + 2 <= data_.size() && data_[pos_] == 0xFF && data_[pos_ + 1] == 0xFF) {
            // Passes over the 0xFFFF marker.
            Word();
            *ordinal = Word();
            return {};
        }
        // Also covers "none": a single zero WORD gives an empty string and leaves the ordinal at
        // 0.
        return String();
    }
    // Rounds up to a multiple of 4 from the start of the template: 41 becomes 44, and 44 stays.
    void AlignDword() { pos_ = (pos_ + 3) & ~static_cast<std::size_t>(3); }
    void Skip(std::size_t n) { pos_ += n; }
    // A position equal to the size is still fine: the data was used up exactly.
    bool ok() const { return pos_ <= data_.size(); }

private:
    template <typename T>
    T Read() {
        T value{};
        // Fields may lie at odd addresses for their type, so they are copied out bytewise. Past
        // the end nothing is copied and the value stays 0.
        if (pos_ + sizeof(T) <= data_.size()) std::memcpy(&value, data_.data() + pos_, sizeof(T));
        // Moves on even when the read failed, so ok() turns false and remains so, and callers can
        // check once after many reads.
        pos_ += sizeof(T);
        return value;
    }
    const std::vector<unsigned char>& data_;
    std::size_t pos_ = 0;
};

std::wstring Wide(const char* ansi) {
    wchar_t wide[256] = {};
    // Names code page 932 outright, so the result does not hang on the system's ANSI code page.
    // The -1 converts the terminator too; texts must fit 256 units.
    MultiByteToWideChar(932, 0, ansi, -1, wide, 256);
    return wide;
}

TEST_F(Resources, DialogTemplateAsStored) {
    const std::vector<unsigned char> data = Resource(RT_DIALOG, 101);
    ASSERT_FALSE(data.empty()) << "no Japanese dialog 101";
    // Every read moves the position, so the calls below must follow the stored order, and fields
    // of no interest have to be read all the same.
    TemplateReader t(data);
    EXPECT_EQ(t.Word(), 1) << "dlgVer";
    EXPECT_EQ(t.Word(), 0xFFFF) << "DIALOGEX signature";
    t.Dword();  // help id
    EXPECT_EQ(t.Dword(), 0u) << "extended style";
    EXPECT_EQ(t.Dword(), 0x80C808C4u) << "style";
    const WORD count = t.Word();
    const std::vector<Control> expected = ExpectedControls();
    EXPECT_EQ(count, expected.size());
    EXPECT_EQ(t.Short(), 0);
    EXPECT_EQ(t.Short(), 0);
    EXPECT_EQ(t.Short(), 323);
    EXPECT_EQ(t.Short(), 383);
    WORD ordinal = 0;
    EXPECT_EQ(t.NameOrOrdinal(&ordinal), L"");
    EXPECT_EQ(ordinal, 0) << "no menu";
    EXPECT_EQ(t.NameOrOrdinal(&ordinal), L"");
    EXPECT_EQ(ordinal, 0) << "no class";
    EXPECT_EQ(t.String(), Wide("KARDO\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42"));  // KARDOプロパティ
    // The font fields follow the title only because the style has DS_SETFONT (0x40) set.
    EXPECT_EQ(t.Word(), 9) << "points";
    EXPECT_EQ(t.Word(), 400) << "weight";
    EXPECT_EQ(t.Byte(), 0) << "italic";
    EXPECT_EQ(t.Byte(), 128) << "SHIFTJIS_CHARSET";
    EXPECT_EQ(t.String(), L"MS UI Gothic");

    // Bounded by both counts, so a wrong count is reported above without reading beyond expected.
    for (std::size_t i = 0; i < count && i < expected.size(); ++i) {
        const Control& c = expected[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " id " << c.id);
        // Each control starts on a DWORD boundary, while the texts before it can end on any WORD.
        t.AlignDword();
        t.Dword();  // help id
        EXPECT_EQ(t.Dword(), 0u) << "extended style";
        EXPECT_EQ(t.Dword(), c.style);
        // The declarators are evaluated from left to right, so the four reads keep the stored
        // order.
        const short x = t.Short(), y = t.Short(), cx = t.Short(), cy = t.Short();
        EXPECT_EQ(x, c.rect.left);
        EXPECT_EQ(y, c.rect.top);
        EXPECT_EQ(cx, c.rect.right);
        EXPECT_EQ(cy, c.rect.bottom);
        // The id is a DWORD in this layout; 0xFFFFFFFF becomes the -1 of a group box.
        EXPECT_EQ(static_cast<int>(t.Dword()), c.id);
        t.NameOrOrdinal(&ordinal);
        // 0x80 and 0x81 are the predefined class atoms for Button and Edit.
        EXPECT_EQ(ordinal, std::strcmp(c.className, "Button") == 0 ? 0x80 : 0x81);
        EXPECT_EQ(t.NameOrOrdinal(&ordinal), Wide(c.text));
        // The WORD is the length in bytes. It is read first, as the argument, and then that many
        // bytes are passed over.
        t.Skip(t.Word());  // creation data
        // Fatal: after a short read the remaining controls would only report zeros.
        ASSERT_TRUE(t.ok());
    }
}

TEST_F(Resources, LiveDialogControlsMatchTheTemplate) {
    StandInFrame& editor = host.Start();
    const std::vector<Control> expected = ExpectedControls();
    // The defaults: row 1 to 5 and extensions 1 and 2.
    const char* defaults[] = {".\\", "..\\", ".\\COPY", "..\\COPY", "..\\..\\COPY"};
    // The checks sit in the handler; without this flag the test would pass if no dialog came up.
    bool ran = false;
    host.SetDialogHandler([&](HWND dialog) {
        ran = true;
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        EXPECT_STREQ(text, "KARDO\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42");  // KARDOプロパティ
        RECT client{};
        GetClientRect(dialog, &client);
        RECT size = {0, 0, 323, 383};
        // Turns dialog units into pixels by the dialog's own font, so the expected size follows
        // the font in use.
        MapDialogRect(dialog, &size);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        LOGFONTA font{};
        // The font stays the dialog's property and is not deleted; GetObjectA only copies its
        // description.
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
        // The character set is the template's (checked above); Wine's dialog
        // manager makes the font with DEFAULT_CHARSET whatever it says.
        EXPECT_STREQ(font.lfFaceName, "MS UI Gothic");

        std::size_t i = 0;
        // Walks the children in z-order, which is the order in which the dialog manager created
        // them from the template.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
            ASSERT_LT(i, expected.size());
            const Control& c = expected[i];
            SCOPED_TRACE(testing::Message() << "control " << i << " id " << c.id);
            // The cast makes -1 of a group box's id whether it comes back as 0xFFFF or as a full
            // -1.
            EXPECT_EQ(static_cast<short>(GetDlgCtrlID(child)), c.id);
            char className[32] = {};
            GetClassNameA(child, className, sizeof className);
            // Ignores case, as window class names do.
            EXPECT_EQ(lstrcmpiA(className, c.className), 0) << className;
            GetWindowTextA(child, text, sizeof text);
            // Id 1001 is missing from the rows, so every id after 1000 moves down by one more:
            // 1002 gives row 1 and 1005 gives row 4.
            const int row = c.id == 1000 ? 0 : c.id - 1000 - 1;
            if (c.id >= 1000 && c.id <= 1005) {
                EXPECT_STREQ(text, defaults[row]);
            } else if (c.id == 1051 || c.id == 1052) {
                EXPECT_STREQ(text, c.id == 1051 ? ".CBL" : ".COB");
            } else {
                // Edits without a default have an empty text in the table, so they must show
                // nothing.
                EXPECT_STREQ(text, c.text);
            }
            // x, y, width and height each map on their own, as the dialog
            // manager maps them when it creates the control.
            RECT want = c.rect;
            MapDialogRect(dialog, &want);
            RECT got{};
            GetWindowRect(child, &got);
            // From screen to client coordinates of the dialog. The 2 is the number of points, a
            // RECT being two of them.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.right - got.left, want.right);
            EXPECT_EQ(got.bottom - got.top, want.bottom);
            DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
            // An edit trades its WS_BORDER for a sunken client edge.
            if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) style |= WS_BORDER;
            // Only the template's bits are required; the system may have added others.
            EXPECT_EQ(style & c.style, c.style) << std::hex << style;
            // Checked both ways, since the test above would not notice a tab stop that the
            // template does not have.
            EXPECT_EQ((style & WS_TABSTOP) != 0, (c.style & WS_TABSTOP) != 0);
        }
        // Catches missing controls; surplus ones fail at the ASSERT_LT in the loop.
        EXPECT_EQ(i, expected.size());
        // The first tab stop has the focus.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
        // Comes last, because the controls are read live. It also lets the PlugInProc call below
        // return.
        EndDialog(dialog, IDCANCEL);
    });
    // Blocks while the dialog is open and runs the handler in the meantime; its local captures are
    // therefore still alive.
    EXPECT_EQ(host.plugIn().PlugInProc(editor.view(), editor::kPropertiesRequest, 0, 0), TRUE);
    EXPECT_TRUE(ran);
    EXPECT_EQ(host.dialogTimeouts(), 0);
}

}  // namespace
