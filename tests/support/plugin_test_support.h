// Shared pieces of the tests that drive KARDO.dll through the stand-in host:
// a temporary folder of the test's own, the DLL's settings key and its
// values, the plug-in's texts as the user sees them (code page 932 bytes),
// the capacities the tests hold it to, and whether a window has a frame.
// The expected texts are spelled out here rather than taken from the
// plug-in's headers, so that a wrong text in the plug-in cannot pass for a
// right one.
#pragma once
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "stand_in/code_page.h"
#include "stand_in/stand_in_editor.h"

namespace plugin_test {

// The editor's key of every plug-in's settings, and that of KARDO.dll, under
// HKEY_CURRENT_USER.
constexpr char kPlugInsKey[] = "Software\\EmSoft\\EmEditorPlugIns";
constexpr char kSettingsKey[] = "Software\\EmSoft\\EmEditorPlugIns\\KARDO";

// ﾃｷｽﾄ検索[検索情報]
constexpr char kSearchInfoPrefix[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x8C\x9F\x8D\xF5\x8F\xEE\x95\xF1]";
// ﾃｷｽﾄ検索[成功]:
constexpr char kFoundPrefix[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x90\xAC\x8C\xF7]:";
// ﾃｷｽﾄ検索[失敗]:
constexpr char kNotFoundPrefix[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5[\x8E\xB8\x94\x73]:";
// ﾃｷｽﾄ検索中, followed by the squares □ (0x81 0xA0) of the progress count.
constexpr char kProgressPrefix[] = "\xC3\xB7\xBD\xC4\x8C\x9F\x8D\xF5\x92\x86";
constexpr char kSquare[] = "\x81\xA0";
// ｶﾚﾝﾄﾃﾞﾚｸﾄを変更出来ませんでした
constexpr char kDirectoryChangeFailed[] =
    "\xB6\xDA\xDD\xC4\xC3\xDE\xDA\xB8\xC4\x82\xF0\x95\xCF\x8D\x58\x8F\x6F\x97\x88\x82\xDC\x82\xB9\x82\xF1\x82\xC5"
    "\x82\xB5\x82\xBD";

// The properties dialog's 25 edits, in the order of the settings table, and
// the registry value each one shows.
struct SettingsDialogRow {
    int editId;
    const char* valueName;
};
constexpr std::size_t kSettingsDialogRowCount = 25;
constexpr SettingsDialogRow kSettingsDialogRows[kSettingsDialogRowCount] = {
    {1000, "Pass1"},   {1002, "Pass2"},   {1003, "Pass3"},   {1004, "Pass4"},   {1005, "Pass5"},
    {1006, "Pass6"},   {1007, "Pass7"},   {1008, "Pass8"},   {1009, "Pass9"},   {1010, "Pass10"},
    {1011, "Pass11"},  {1012, "Pass12"},  {1013, "Pass13"},  {1014, "Pass14"},  {1015, "Pass15"},
    {1016, "Pass16"},  {1017, "Pass17"},  {1018, "Pass18"},  {1019, "Pass19"},  {1020, "Pass20"},
    {1051, "Ftype1"},  {1052, "Ftype2"},  {1053, "Ftype3"},  {1054, "Ftype4"},  {1055, "Ftype5"},
};

// KARDOプロパティ, the properties dialog's title
constexpr char kPropertiesTitle[] = "KARDO\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42";

// The caption of the plug-in's message boxes.
constexpr char kMessageBoxCaption[] = "KARDO";

// COPY文のファイルを開く, the command's menu text (and the uninstall box's
// caption): 22 bytes, so the name query answers 23; 13 UTF-16 units.
constexpr char kMenuText[] = "COPY\x95\xB6\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD";
constexpr wchar_t kMenuTextW[] = L"COPY\x6587\x306E\x30D5\x30A1\x30A4\x30EB\x3092\x958B\x304F";
constexpr LRESULT kMenuTextResult = sizeof kMenuText;
static_assert(kMenuTextResult == 23, "the menu text is 22 bytes");
// テキストを開きます, the command's status hint.
constexpr char kStatusHint[] = "\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xF0\x8A\x4A\x82\xAB\x82\xDC\x82\xB7";
constexpr wchar_t kStatusHintW[] = L"\x30C6\x30AD\x30B9\x30C8\x3092\x958B\x304D\x307E\x3059";
// アンインストールしてもよろしいですか？
constexpr char kUninstallQuestion[] =
    "\x83\x41\x83\x93\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B\x82\xB5\x82\xC4\x82\xE0\x82\xE6\x82\xEB"
    "\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48";
constexpr wchar_t kUninstallQuestionW[] =
    L"\x30A2\x30F3\x30A4\x30F3\x30B9\x30C8\x30FC\x30EB\x3057\x3066\x3082\x3088\x308D\x3057\x3044\x3067\x3059\x304B"
    L"\xFF1F";
// バージョン １.0.1 (a full-width one): 17 bytes, 11 UTF-16 units.
constexpr char kVersionText[] = "\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93\x20\x82\x50\x2E\x30\x2E\x31";
constexpr wchar_t kVersionTextW[] = L"\x30D0\x30FC\x30B8\x30E7\x30F3 \xFF11.0.1";

// The bytes the plug-in asks the editor for a line with, and the longest
// candidate path it tries (a longer one is cut to this).
constexpr std::size_t kLineCapacity = 256;
constexpr std::size_t kMaxCandidateBytes = 127;

// Fills buffers before a call, so that a byte written where none should be shows.
constexpr unsigned char kPoison = 0xBD;

inline std::string SearchInfoText(int position, const std::string& name) {
    return kSearchInfoPrefix + std::to_string(position) + "," + name;
}

// The progress text with the given number of squares.
inline std::string ProgressSquaresText(int squares, const std::string& directory) {
    std::string text = kProgressPrefix;
    for (int i = 0; i < squares; ++i) text += kSquare;
    return text + ":" + directory;
}

// The progress text of directory k (1 to 20): k squares, then again from 1.
inline std::string ProgressText(int k, const std::string& directory) {
    return ProgressSquaresText((k - 1) % 10 + 1, directory);
}

inline std::string FoundText(const std::string& candidate) { return kFoundPrefix + candidate; }
inline std::string NotFoundText(const std::string& candidate) { return kNotFoundPrefix + candidate; }

inline void DeleteSettingsKey() { RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey); }

inline bool KeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The number of values in the settings key; 0 when there is no key.
inline DWORD ValueCount() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

struct StoredValue {
    bool exists = false;
    DWORD type = 0;
    std::string data;  // without the terminator
};

inline StoredValue ReadValue(const char* name) {
    StoredValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    char data[512];
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS) {
        value.exists = true;
        value.data.assign(data, size > 0 && data[size - 1] == '\0' ? size - 1 : size);
    }
    RegCloseKey(key);
    return value;
}

// A value in a key under HKEY_CURRENT_USER (the settings key unless another
// is given), which is made if need be.
inline void StoreValue(const std::string& name, DWORD type, const void* data, DWORD size,
                       const std::string& keyPath = kSettingsKey) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS)
        << keyPath;
    const LONG result = RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    ASSERT_EQ(result, ERROR_SUCCESS) << name;
}

// A REG_SZ value, with its terminator.
inline void StoreValue(const std::string& name, const std::string& text, const std::string& keyPath = kSettingsKey) {
    StoreValue(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1), keyPath);
}

inline std::string CurrentDirectory() {
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

// A path of ANSI bytes (code page 932) for std::filesystem, which takes a
// narrow string as UTF-8 on Windows.
inline std::filesystem::path FileSystemPath(const std::string& ansi) {
    return std::filesystem::path(standin::FromCodePage932(ansi));
}

// Removes a folder with all it holds; nothing when there is none.
inline void RemoveTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(FileSystemPath(path), ignored);
}

// A file with the given bytes, and the folders before it.
inline void WriteFileAt(const std::string& path, const std::string& bytes = "*> COPY MEMBER\r\n") {
    std::error_code error;
    std::filesystem::create_directories(FileSystemPath(path).parent_path(), error);
    ASSERT_FALSE(error) << path << ": " << error.message();
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << " error " << GetLastError();
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A folder of the test's own under the temporary folder (its name and this
// process's id), removed with all it holds. The process's current directory
// is put back as well, since the command changes it.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        previousDirectory_ = CurrentDirectory();
        path_ = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
        RemoveTree(path_);
        std::error_code ignored;
        std::filesystem::create_directory(FileSystemPath(path_), ignored);
    }
    ~TempFolder() {
        SetCurrentDirectoryA(previousDirectory_.c_str());
        RemoveTree(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

    // A folder (and the folders before it) below the folder; its path.
    std::string AddFolder(const std::string& relative) const {
        std::error_code error;
        std::filesystem::create_directories(FileSystemPath(*this / relative), error);
        EXPECT_FALSE(error) << relative << ": " << error.message();
        return *this / relative;
    }
    // A file (and the folders before it) below the folder; its path.
    std::string AddFile(const std::string& relative, const std::string& bytes = "*> COPY MEMBER\r\n") const {
        WriteFileAt(*this / relative, bytes);
        return *this / relative;
    }

private:
    std::string path_;
    std::string previousDirectory_;
};

// Whether the plug-in has a frame for the window: its status query finds one.
inline bool HasFrame(const standin::StandInEditor& host, HWND window) {
    BOOL checked = FALSE;
    return host.plugIn().QueryStatus(window, &checked) != FALSE;
}

// The texts of the records of one kind, in order.
inline std::vector<std::string> TextsOf(const standin::StandInEditor& host, standin::Request::Kind kind) {
    std::vector<std::string> texts;
    for (const standin::Request& r : host.RecordsOf(kind)) texts.push_back(r.text);
    return texts;
}

}  // namespace plugin_test
