// The 64-bit editor's reading of the interface, which only a 64-bit build
// can get wrong: numbers carried in wParam, lParam and results are read from
// their low 32 bits, so bits above 32 are ignored; addresses are used whole,
// also above 4 GiB; values the plug-in sends are zero-extended.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "stand_in/editor_numbers.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

namespace {

using plugin_test::kLineCapacity;
using plugin_test::kMenuTextResult;
using plugin_test::kPoison;
using plugin_test::TempFolder;
using standin::Request;
using standin::StandInEditor;

// In a 32-bit build these types have no upper half to fill with noise, and the shifts and
// addresses below would not fit them, so such a build stops here.
static_assert(sizeof(WPARAM) == 8 && sizeof(LPARAM) == 8, "these tests are for the 64-bit build");

// The first address that does not fit in 32 bits. An address at or above it loses information when
// it is cut to its low half.
constexpr std::uint64_t kFourGiB = 0x100000000ull;
constexpr std::size_t kHighBufferBytes = 0x10000;
// A thread stack reserved this large must reach above 4 GiB, and the locals
// of the plug-in's command live near its top.
constexpr SIZE_T kHighStackReservation = static_cast<SIZE_T>(5) * kFourGiB;
constexpr DWORD kThreadTimeoutMs = 60000;

bool IsAboveFourGiB(std::uintptr_t address) { return address >= kFourGiB; }

// Memory of the test's own, committed at a fixed address above 4 GiB.
class HighBuffer {
public:
    // Tries 4 GiB, 8 GiB and so on up to 252 GiB, and stops at the first address the system
    // grants; VirtualAlloc returns null for a range already in use. Each candidate has a low half
    // of zero, so an address cut to 32 bits would turn into null instead of reaching the buffer.
    // If no address is granted, memory_ stays null, and the caller must check bytes() before using
    // the buffer.
    HighBuffer() {
        for (std::uint64_t address = kFourGiB; address < 64 * kFourGiB && !memory_; address += kFourGiB) {
            memory_ = VirtualAlloc(reinterpret_cast<void*>(address), kHighBufferBytes, MEM_RESERVE | MEM_COMMIT,
                                   PAGE_READWRITE);
        }
    }
    ~HighBuffer() {
        // MEM_RELEASE takes a size of 0 and gives back the whole reservation made by the
        // constructor.
        if (memory_) VirtualFree(memory_, 0, MEM_RELEASE);
    }
    // The object owns its memory: a copy would release the same region a second time.
    HighBuffer(const HighBuffer&) = delete;
    HighBuffer& operator=(const HighBuffer&) = delete;

    char* bytes() const { return static_cast<char*>(memory_); }
    std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(memory_); }
    // Needs a granted buffer, as memset must not be given null. The fill lets a test tell bytes
    // the plug-in wrote from bytes it left alone.
    void Poison() const { std::memset(memory_, kPoison, kHighBufferBytes); }

private:
    void* memory_ = nullptr;
};

// Runs body on a thread whose stack lies above 4 GiB, and waits for it.
void RunOnHighStack(const std::function<void()>& body) {
    // A lambda without captures converts to the plain function pointer that CreateThread takes, so
    // body travels through the thread parameter instead of a capture. x64 has one standard calling
    // convention, so the lambda needs no WINAPI.
    auto start = [](void* parameter) -> DWORD {
        (*static_cast<const std::function<void()>*>(parameter))();
        return 0;
    };
    // The flag makes the size, 5 * 4 GiB = 20 GiB, a reservation of address space only; without it
    // the size would be the memory committed at the start. Only the address of body is passed, so
    // body has to outlive the thread's use of it.
    HANDLE thread = CreateThread(nullptr, kHighStackReservation, start, const_cast<std::function<void()>*>(&body),
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // A fatal assertion returns from this helper alone, and the calling test goes on after it.
    ASSERT_NE(thread, nullptr) << "no thread with a stack of " << kHighStackReservation << " bytes";
    EXPECT_EQ(WaitForSingleObject(thread, kThreadTimeoutMs), WAIT_OBJECT_0);
    CloseHandle(thread);
}

// Tells where the calling thread's stack lies, so it has to be called inside the body given to
// RunOnHighStack. The result is a number to compare, not an address to read: the local is gone on
// return.
std::uintptr_t AddressOfLocal() {
    volatile char local = 0;
    return reinterpret_cast<std::uintptr_t>(&local);
}

// Loads the DLL without any editor around it, for queries that need no frame. The settings key is
// deleted before and after each test, so that no stored values carry over from one to the next.
class WideInterfaceTest : public testing::Test {
protected:
    void SetUp() override {
        plugin_test::DeleteSettingsKey();
        std::string error;
        ASSERT_TRUE(library_.Load(standin::PlugInPathBesideExecutable(), &error)) << error;
    }
    void TearDown() override {
        library_.Unload();
        plugin_test::DeleteSettingsKey();
    }
    // Passes a null window and hands the 64-bit result back uncut, so that a test can also check
    // its upper half.
    LRESULT Query(std::uint32_t code, WPARAM wParam, LPARAM lParam) {
        return library_.exports().PlugInProc(nullptr, code, wParam, lParam);
    }

    standin::PlugInLibrary library_;
};

// --- Queries: numbers with high bits, buffers above 4 GiB ------------------

enum class Buffer { None, Ansi, Wide };

struct WideQueryCase {
    const char* name;
    std::uint32_t code;
    WPARAM wParam;  // a number in the low 32 bits, noise above
    Buffer buffer;
    LRESULT result;          // the whole result, not only its low half
    const char* ansiText;    // Ansi: the bytes written, then a terminator
    const wchar_t* wideText; // Wide: the same in UTF-16
};

void PrintTo(const WideQueryCase& c, std::ostream* os) { *os << c.name; }

// The low half is zero, so a number can be ORed in unchanged: kHigh | 5 is 0xA5A5A5A500000005. The
// top bit is set, so the value is negative when read as a signed 64-bit number.
constexpr WPARAM kHigh = static_cast<WPARAM>(0xA5A5A5A5ull) << 32;

// The text queries return the size of the full text with its terminator, even when the buffer gets
// only a part: 13 + 1 = 14 for the wide name, 17 + 1 = 18 for the ANSI version. The capacity
// counts the terminator too, so 5 leaves room for COPY. It counts bytes for ANSI and characters
// for wide text: 3 holds one double-byte character in the first, two characters in the second.
const WideQueryCase kWideQueryCases[] = {
    {"BitmapFlags24x24With256Colours", editor::kBitmapQuery, kHigh | 0x11, Buffer::None, 104, nullptr, nullptr},
    {"BitmapFlagsTrueColourOpen", editor::kBitmapQuery, kHigh | 0x221, Buffer::None, 114, nullptr, nullptr},
    {"BitmapFlagsNoneBelowTheNoise", editor::kBitmapQuery, kHigh, Buffer::None, 101, nullptr, nullptr},
    {"MaskColourOf256Colours", editor::kMaskColorQuery, kHigh | 0x10, Buffer::None, 0x808080, nullptr, nullptr},
    {"MaskColourOf16Colours", editor::kMaskColorQuery, kHigh | 0x1, Buffer::None, 0, nullptr, nullptr},
    {"InfoIndex2", editor::kInfoValueQuery, kHigh | 2, Buffer::None, 7000, nullptr, nullptr},
    {"InfoIndex3", editor::kInfoValueQuery, (static_cast<WPARAM>(1) << 32) | 3, Buffer::None, 6000, nullptr, nullptr},
    {"InfoIndex0BelowTheNoise", editor::kInfoValueQuery, kHigh, Buffer::None, 0, nullptr, nullptr},
    // COPY文のファイルを開く: 22 bytes in code page 932, 13 UTF-16 characters.
    {"NameTextCapacity5", editor::kNameTextQueryA, kHigh | 5, Buffer::Ansi, kMenuTextResult, "COPY", nullptr},
    {"NameTextCapacityOne", editor::kNameTextQueryA, (static_cast<WPARAM>(1) << 32) | 1, Buffer::Ansi, kMenuTextResult, "", nullptr},
    {"NameTextWideCapacity5", editor::kNameTextQueryW, kHigh | 5, Buffer::Wide, 14, nullptr, L"COPY"},
    // バージョン １.0.1: 17 bytes, 11 UTF-16 characters; the cut leaves バ.
    {"VersionTextCapacity3", editor::kVersionTextQueryA, kHigh | 3, Buffer::Ansi, 18, "\x83\x6F", nullptr},
    {"VersionTextWideCapacity3", editor::kVersionTextQueryW, kHigh | 3, Buffer::Wide, 12, nullptr, L"\x30D0\x30FC"},
};

class WideQueryTest : public WideInterfaceTest, public testing::WithParamInterface<WideQueryCase> {};

// The whole buffer is poisoned before the call, so a write past the stated capacity shows. For
// COPY with capacity 5, bytes 0 to 3 are the text, byte 4 is the terminator and byte 5 must still
// be poison.
TEST_P(WideQueryTest, ReadsTheLowHalfAndUsesTheWholeAddress) {
    const WideQueryCase& c = GetParam();
    HighBuffer high;
    ASSERT_NE(high.bytes(), nullptr) << "Wine granted no memory above 4 GiB";
    ASSERT_TRUE(IsAboveFourGiB(high.address()));
    high.Poison();
    const LPARAM lParam = c.buffer == Buffer::None ? 0 : static_cast<LPARAM>(high.address());

    const LRESULT result = Query(c.code, c.wParam, lParam);

    EXPECT_EQ(result, c.result);
    if (c.buffer == Buffer::Ansi) {
        const std::size_t length = std::strlen(c.ansiText);
        // Compares a fixed number of bytes and checks the terminator separately, so a missing
        // terminator fails the test instead of letting the comparison run on through the poison.
        EXPECT_EQ(std::string(high.bytes(), length), c.ansiText);
        EXPECT_EQ(high.bytes()[length], '\0');
        EXPECT_EQ(static_cast<unsigned char>(high.bytes()[length + 1]), kPoison) << "written beyond the capacity";
    } else if (c.buffer == Buffer::Wide) {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(high.bytes());
        const std::size_t length = std::wcslen(c.wideText);
        EXPECT_EQ(std::wstring(text, length), c.wideText);
        EXPECT_EQ(text[length], L'\0');
        // The index is in bytes: after the four characters of COPY and the terminator, the first
        // untouched byte is (4 + 1) * 2 = 10.
        EXPECT_EQ(static_cast<unsigned char>(high.bytes()[(length + 1) * sizeof(wchar_t)]), kPoison)
            << "written beyond the capacity";
    }
}

INSTANTIATE_TEST_SUITE_P(Queries, WideQueryTest, testing::ValuesIn(kWideQueryCases),
                         [](const testing::TestParamInfo<WideQueryCase>& info) { return info.param.name; });

// --- The host version: a number in the low half of the result --------------

// A view that answers the version query with a result whose high half is
// noise; everything else goes to the stand-in host.
LRESULT g_versionResult = 0;
// The procedure that WideVersionProc replaced. It and the answer are globals because a window
// procedure has no parameter for data of the test's own.
WNDPROC g_standInProc = nullptr;

LRESULT CALLBACK WideVersionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == editor::kMsgQueryHostVersion) return g_versionResult;
    return CallWindowProcA(g_standInProc, window, message, wParam, lParam);
}

struct HostVersionCase {
    const char* name;
    LRESULT answer;
    bool frameAtOnce;  // below 5000 in the low 32 bits
};

void PrintTo(const HostVersionCase& c, std::ostream* os) { *os << c.name; }

// 0x1387 is 4999 and 0x1388 is 5000. Read whole, the first answer would be 4294972295 and so too
// large, and the second would be negative and so too small: both would give the wrong outcome. The
// third is negative as a signed number and huge as an unsigned one, so it catches an unsigned
// comparison of all 64 bits.
const HostVersionCase kHostVersionCases[] = {
    {"Version4999UnderNoise", static_cast<LRESULT>(0x0000000100001387ull), true},
    {"Version5000UnderNoise", static_cast<LRESULT>(0xFFFFFFFF00001388ull), false},
    {"Version4999SignBitSetAbove", static_cast<LRESULT>(0x8000000000001387ull), true},
};

class HostVersionTest : public testing::TestWithParam<HostVersionCase> {
protected:
    void SetUp() override { plugin_test::DeleteSettingsKey(); }
    void TearDown() override { plugin_test::DeleteSettingsKey(); }
};

TEST_P(HostVersionTest, ComparesTheLowHalfWith5000) {
    const HostVersionCase& c = GetParam();
    StandInEditor host;
    std::string error;
    ASSERT_TRUE(host.LoadPlugIn(standin::PlugInPathBesideExecutable(), &error)) << error;
    standin::StandInFrame& editor = host.CreateFrame();
    // The answer is set and the procedure replaced before PlugInCreated, so that a version query
    // made during that event already gets the noisy result.
    g_versionResult = c.answer;
    g_standInProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor.view(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WideVersionProc)));
    ASSERT_NE(g_standInProc, nullptr);

    host.PlugInCreated(editor);
    // No FrameCreated is sent here, so a TRUE status can come only from the creation event itself.
    EXPECT_EQ(host.plugIn().QueryStatus(editor.view(), nullptr), c.frameAtOnce ? TRUE : FALSE);

    host.Stop();
    SetWindowLongPtrA(editor.view(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_standInProc));
}

INSTANTIATE_TEST_SUITE_P(Answers, HostVersionTest, testing::ValuesIn(kHostVersionCases),
                         [](const testing::TestParamInfo<HostVersionCase>& info) { return info.param.name; });

// --- The command and the events, with the plug-in's stack above 4 GiB ------

class WideCommandTest : public testing::Test {
protected:
    void SetUp() override { plugin_test::DeleteSettingsKey(); }
    void TearDown() override { plugin_test::DeleteSettingsKey(); }
};

TEST_F(WideCommandTest, EventParameterIsReadFromItsLowHalfAndTheCommandIdGoesOutZeroExtended) {
    // A window belongs to the thread that creates it, so the host is built inside the body: its
    // window procedures then run on the high stack as well.
    RunOnHighStack([] {
        StandInEditor host;
        std::string error;
        ASSERT_TRUE(host.LoadPlugIn(standin::PlugInPathBesideExecutable(), &error)) << error;
        standin::StandInFrame& editor = host.CreateFrame();
        // The low half is 0x8042. Its bit 15 is set, so an id widened as a signed 16-bit number
        // would arrive with ones above it and fail the exact comparison below.
        const LPARAM parameter = static_cast<LPARAM>(0xFEDCBA9800008042ull);
        host.plugIn().OnEvents(editor.view(), editor::kPlugInCreatedEvent, parameter);
        host.FrameCreated(editor);
        host.plugIn().OnEvents(editor.view(), editor::kCommandRefreshEvent, parameter);

        const auto updates = host.RecordsOf(Request::Kind::CommandUpdate);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].wParam, static_cast<WPARAM>(0x8042));
        EXPECT_EQ(updates[0].lParam, 0);
        host.Stop();
    });
}

TEST_F(WideCommandTest, AddressesAboveFourGiBAreSentWholeAndTheDocumentRequestZeroExtended) {
    TempFolder folder("kardo_wide_command");
    folder.AddFile("SRC\\PROG.CBL");
    folder.AddFile("SRC\\ABC.CBL");
    const std::string document = folder / "SRC\\PROG.CBL";

    RunOnHighStack([&] {
        // Checked first, so that a low stack is reported as such and not as addresses cut by the
        // plug-in.
        ASSERT_TRUE(IsAboveFourGiB(AddressOfLocal())) << "the thread's stack is below 4 GiB";
        StandInEditor host;
        std::string error;
        ASSERT_TRUE(host.LoadPlugIn(standin::PlugInPathBesideExecutable(), &error)) << error;
        standin::StandInFrame& editor = host.Start();
        editor.SetDocument(document, {"       IDENTIFICATION DIVISION.", "           COPY ABC."});
        editor.SetCaretLine(2);
        host.RunCommand(editor);

        const auto paths = host.RecordsOf(Request::Kind::DocumentPath);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].wParam, static_cast<WPARAM>(278)) << "request 278, selector -1 + 1 = 0 above it";
        EXPECT_TRUE(IsAboveFourGiB(static_cast<std::uintptr_t>(paths[0].lParam)));

        const auto carets = host.RecordsOf(Request::Kind::CaretPosition);
        ASSERT_EQ(carets.size(), 1u);
        EXPECT_TRUE(IsAboveFourGiB(static_cast<std::uintptr_t>(carets[0].lParam)));

        const auto lines = host.RecordsOf(Request::Kind::LineText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(IsAboveFourGiB(lines[0].wParam)) << "the line request";
        EXPECT_TRUE(IsAboveFourGiB(static_cast<std::uintptr_t>(lines[0].lParam))) << "the line buffer";
        EXPECT_EQ(lines[0].lineRequest.capacity, kLineCapacity);
        EXPECT_EQ(lines[0].lineRequest.lineNumber, 2u);

        const auto statuses = host.RecordsOf(Request::Kind::StatusText);
        // Three texts and no "not found" among them: the first candidate already exists, so the
        // search ends there.
        ASSERT_EQ(statuses.size(), 3u);
        // ABC starts at offset 16, counted from zero: 11 spaces and the five characters of COPY
        // with its space.
        EXPECT_EQ(statuses[0].text, plugin_test::SearchInfoText(16, "ABC"));
        EXPECT_EQ(statuses[1].text, plugin_test::ProgressText(1, ".\\"));
        // The path has two backslashes in a row because the directory text ends in one and another
        // is put between directory and name.
        EXPECT_EQ(statuses[2].text, plugin_test::FoundText(".\\\\ABC.CBL"));
        for (const Request& status : statuses) {
            EXPECT_EQ(status.wParam, 0u);
            EXPECT_TRUE(IsAboveFourGiB(static_cast<std::uintptr_t>(status.lParam))) << status.text;
        }

        const auto opens = host.RecordsOf(Request::Kind::OpenFile);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_TRUE(IsAboveFourGiB(opens[0].wParam)) << "the load options";
        EXPECT_TRUE(IsAboveFourGiB(static_cast<std::uintptr_t>(opens[0].lParam))) << "the path";
        EXPECT_EQ(opens[0].text, ".\\\\ABC.CBL");
        EXPECT_EQ(opens[0].options.field2, 0x10202u);
        host.Stop();
    });
}

}  // namespace
