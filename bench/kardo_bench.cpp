// The plug-in's costs, measured side by side in one process under the
// stand-in host: the command at its worst (20 directories x 5 extensions,
// nothing found: 100 file tests and 121 status texts) against a bare loop of
// the same 100 _open calls, and against a replay of everything it asks of
// Windows and the editor, in its order, which leaves the plug-in's own work;
// the command at its best; one load of the settings against 25 bare
// RegQueryValueExA calls; the DLL's size and imports. Every figure is the
// median of many alternated runs.
#include <windows.h>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/candidate.h"
#include "core/settings_table.h"
#include "core/status_texts.h"
#include "stand_in/stand_in_editor.h"

namespace {

const std::string kSettingsKeyPath = standin::PlugInSettingsKeyPath(standin::PlugInPathBesideExecutable());
const char* const kSettingsKey = kSettingsKeyPath.c_str();
constexpr std::size_t kWorstCaseFileTests = kDirectoryCount * kExtensionCount;
constexpr std::size_t kWorstCaseStatusTexts = 1 + kDirectoryCount + kWorstCaseFileTests;
constexpr char kExtensionTexts[kExtensionCount][kExtensionCapacity] = {".CBL", ".COB", ".CPY", ".INC", ".TXT"};
constexpr char kName[] = "ABC";
constexpr int kNamePosition = 12;  // in "       COPY ABC."
constexpr int kRuns = 301;  // odd: the median is one of them
constexpr int kWarmUpRuns = 20;

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

double TimeOnce(const std::function<void()>& work) {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    work();
    QueryPerformanceCounter(&to);
    return Microseconds(from, to);
}

double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Runs each piece of work in turn, round after round, so that all see the
// same machine state, and gives the times of each, one per round.
std::vector<std::vector<double>> AlternatedSamples(const std::vector<std::function<void()>>& work) {
    std::vector<std::vector<double>> samples(work.size());
    for (int i = 0; i < kWarmUpRuns; ++i) {
        for (const std::function<void()>& w : work) w();
    }
    for (int i = 0; i < kRuns; ++i) {
        for (std::size_t j = 0; j < work.size(); ++j) samples[j].push_back(TimeOnce(work[j]));
    }
    return samples;
}

// The median of a - b round by round: a small difference of two large
// figures, steadier than the difference of their medians.
double MedianDifference(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> differences;
    for (std::size_t i = 0; i < a.size(); ++i) differences.push_back(a[i] - b[i]);
    return Median(differences);
}

void Compare(const std::function<void()>& a, const std::function<void()>& b, double* medianA, double* medianB) {
    const std::vector<std::vector<double>> samples = AlternatedSamples({a, b});
    *medianA = Median(samples[0]);
    *medianB = Median(samples[1]);
}

std::string DirectoryText(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "LIB%02d", k);
    return text;
}

bool StoreAllSettings() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    for (int row = 0; row < static_cast<int>(kSettingCount); ++row) {
        const std::string text = row < kDirectoryCount ? DirectoryText(row + 1) : kExtensionTexts[row - kDirectoryCount];
        RegSetValueExA(key, kSettingRows[row].valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    RegCloseKey(key);
    return true;
}

// What the command asked of the editor in one run, as the editor received it.
struct CommandRequests {
    WPARAM documentPathRequest = 0;
    editor::LineRequest lineRequest{};
    std::vector<std::string> statusTexts;
};

CommandRequests RecordedRequests(const standin::StandInEditor& host) {
    using standin::Request;
    CommandRequests requests;
    for (const Request& r : host.records()) {
        if (r.kind == Request::Kind::DocumentPath) requests.documentPathRequest = r.value;
        if (r.kind == Request::Kind::LineText) requests.lineRequest = r.lineRequest;
        if (r.kind == Request::Kind::StatusText) requests.statusTexts.push_back(r.text);
    }
    return requests;
}

// The worst case's calls to Windows and the editor without the plug-in: the
// same messages, directory change and file tests, in the command's order,
// with the texts and blocks it sent.
void ReplayWorstCase(HWND view, const CommandRequests& requests, const char* folder,
                     const std::vector<std::string>& candidates) {
    char path[MAX_PATH];
    SendMessageA(view, editor::kMsgQueryDocumentPath, requests.documentPathRequest, reinterpret_cast<LPARAM>(path));
    _chdir(folder);
    POINT caret = {};
    SendMessageA(view, editor::kMsgQueryCaretPosition, 0, reinterpret_cast<LPARAM>(&caret));
    editor::LineRequest lineRequest = requests.lineRequest;
    char line[kLineCapacity];
    lineRequest.capacity = std::min<std::uint32_t>(lineRequest.capacity, sizeof line);
    SendMessageA(view, editor::kMsgQueryLineText, reinterpret_cast<WPARAM>(&lineRequest),
                 reinterpret_cast<LPARAM>(line));
    auto text = requests.statusTexts.begin();
    auto show = [&] { SendMessageA(view, editor::kMsgShowStatusText, 0, reinterpret_cast<LPARAM>((text++)->c_str())); };
    show();  // the search information
    auto candidate = candidates.begin();
    for (int k = 1; k <= kDirectoryCount; ++k) {
        show();  // the directory's progress
        for (int j = 1; j <= kExtensionCount; ++j) {
            const int handle = _open((candidate++)->c_str(), _O_RDONLY, _S_IREAD);
            if (handle != -1) _close(handle);
            show();  // the candidate's outcome
        }
    }
}

// The worst case's formatting and building, in this process with the same
// code: the core's BuildCandidate, and the runtime's snprintf (built with
// the DLL's flags) on the status formats.
void FormatWorstCase(const std::vector<std::string>& directories) {
    char F_Name[kCandidateCapacity];
    char Msg[std::max(kCommandMessageCapacity, kCandidateMessageCapacity)];
    std::snprintf(Msg, sizeof Msg, kSearchInfoFormat, kNamePosition, kName);
    for (int k = 1; k <= kDirectoryCount; ++k) {
        const char* directory = directories[k - 1].c_str();
        std::snprintf(Msg, sizeof Msg, kProgressFormats[ProgressFormatIndex(k)], directory);
        for (const char* extension : kExtensionTexts) {
            BuildCandidate(F_Name, directory, kName, extension);
            std::snprintf(Msg, sizeof Msg, kNotFoundFormat, F_Name);
        }
    }
}

// A folder of the benchmark's own in the temporary folder.
std::string MakeFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "kardo_bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void PrintImports(HMODULE module, const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes);
    const BYTE* base = reinterpret_cast<const BYTE*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::string names;
    int count = 0;
    for (const IMAGE_IMPORT_DESCRIPTOR* d =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         directory.VirtualAddress != 0 && d->Name != 0; ++d) {
        names += std::string(" ") + reinterpret_cast<const char*>(base + d->Name);
        ++count;
    }
    std::printf("dll: %lu bytes; %d imported DLLs:%s\n", attributes.nFileSizeLow, count, names.c_str());
}

}  // namespace

int main() {
    using standin::Request;
    const std::string folder = MakeFolder();
    const std::string document = folder + "\\PROG.CBL";
    const std::string found = folder + "\\ABC.CBL";
    DeleteFileA(found.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);

    standin::StandInEditor host;
    std::string error;
    const std::string dll = standin::PlugInPathBesideExecutable();
    if (!host.LoadPlugIn(dll, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    standin::StandInFrame& editor = host.Start();
    editor.SetDocument(document, {"       COPY ABC."});
    standin::StandInFrame& other = host.CreateFrame();

    std::printf("KARDO benchmark: medians of %d alternated runs, in microseconds\n", kRuns);
    PrintImports(host.plugInModule(), dll);

    // One load of the settings: a frame made (its construction loads) and
    // closed, against 25 reads on a key already open.
    if (!StoreAllSettings()) {
        std::fprintf(stderr, "cannot write the settings key\n");
        return 1;
    }
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key);
    std::vector<std::string> valueNames;
    for (const SettingRow& row : kSettingRows) valueNames.push_back(row.valueName);
    double load = 0, bareReads = 0;
    Compare(
        [&] {
            host.FrameCreated(other);
            host.FrameClosed(other);
        },
        [&] {
            char buffer[128];
            for (const std::string& name : valueNames) {
                DWORD size = sizeof buffer;
                RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
            }
        },
        &load, &bareReads);
    RegCloseKey(key);
    std::printf("settings load: %.1f; bare 25 RegQueryValueExA: %.1f; load ratio: %.2f\n", load, bareReads,
                load / bareReads);

    // The worst case: every directory and extension set, nothing exists.
    host.FrameCreated(other);  // loads the 25 settings just stored
    host.FrameClosed(other);
    host.ClearRecords();
    host.RunCommand(editor);
    const std::size_t texts = host.RecordsOf(Request::Kind::StatusText).size();
    if (texts != kWorstCaseStatusTexts || !host.RecordsOf(Request::Kind::OpenFile).empty()) {
        std::fprintf(stderr, "the worst case showed %u status texts, not %u\n", static_cast<unsigned>(texts),
                     static_cast<unsigned>(kWorstCaseStatusTexts));
        return 1;
    }
    const CommandRequests requests = RecordedRequests(host);
    // The same candidates as the command builds them, from the folder the
    // command made current.
    char workingFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, workingFolder);
    std::vector<std::string> directories;
    std::vector<std::string> candidates;
    for (int k = 1; k <= kDirectoryCount; ++k) {
        directories.push_back(DirectoryText(k));
        for (const char* extension : kExtensionTexts) {
            candidates.push_back(directories.back() + "\\" + kName + extension);
        }
    }
    const std::vector<std::vector<double>> worstSamples = AlternatedSamples({
        [&] {
            host.ClearRecords();
            host.RunCommand(editor);
        },
        [&] {
            for (const std::string& candidate : candidates) {
                const int handle = _open(candidate.c_str(), _O_RDONLY, _S_IREAD);
                if (handle != -1) _close(handle);
            }
        },
        [&] {
            host.ClearRecords();
            ReplayWorstCase(editor.view(), requests, workingFolder, candidates);
        },
        [&] { FormatWorstCase(directories); },
    });
    const double worst = Median(worstSamples[0]), bareOpens = Median(worstSamples[1]),
                 replay = Median(worstSamples[2]), formatting = Median(worstSamples[3]);
    const double own = MedianDifference(worstSamples[0], worstSamples[2]);

    // What the command does besides its file tests, each on its own: the
    // change of directory, and the 121 status texts plus 3 queries that the
    // editor answers.
    const std::string statusText(60, 'S');
    double chdirOnce = 0, messages = 0;
    Compare([&] { _chdir(workingFolder); },
            [&] {
                host.ClearRecords();
                for (std::size_t i = 0; i < kWorstCaseStatusTexts + 3; ++i) {
                    SendMessageA(editor.view(), editor::kMsgShowStatusText, 0, reinterpret_cast<LPARAM>(statusText.c_str()));
                }
            },
            &chdirOnce, &messages);

    // The best case: the defaults, and the file at the first candidate.
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    host.FrameCreated(other);
    host.FrameClosed(other);
    HANDLE file = CreateFileA(found.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
    double best = 0, bareOne = 0;
    Compare(
        [&] {
            host.ClearRecords();
            host.RunCommand(editor);
        },
        [&] {
            const int handle = _open(".\\\\ABC.CBL", _O_RDONLY, _S_IREAD);
            if (handle != -1) _close(handle);
        },
        &best, &bareOne);
    const bool bestFound = host.RecordsOf(Request::Kind::OpenFile).size() == 1;

    host.Stop();
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    DeleteFileA(found.c_str());
    RemoveDirectoryA(folder.c_str());
    if (!bestFound) {
        std::fprintf(stderr, "the best case found nothing\n");
        return 1;
    }

    std::printf("best case (found at the first candidate): %.1f; bare _open and _close: %.1f\n", best, bareOne);
    std::printf("worst case (%u file tests, %u status texts): %.1f; bare %u _open: %.1f\n",
                static_cast<unsigned>(kWorstCaseFileTests), static_cast<unsigned>(kWorstCaseStatusTexts), worst,
                static_cast<unsigned>(kWorstCaseFileTests), bareOpens);
    const double leftApart = worst - bareOpens - chdirOnce - messages;
    std::printf("  besides the file tests: one _chdir %.1f; %u messages to the editor %.1f; left, each measured apart: "
                "%.1f (%.1f %%)\n",
                chdirOnce, static_cast<unsigned>(kWorstCaseStatusTexts + 3), messages, leftApart,
                100 * leftApart / worst);
    std::printf("  the same calls in the command's order, without the plug-in: %.1f; left, the plug-in's own: %.1f\n",
                replay, own);
    std::printf("  its formatting of the %u texts and building of the %u candidates alone, in this process: %.1f\n",
                static_cast<unsigned>(kWorstCaseStatusTexts), static_cast<unsigned>(kWorstCaseFileTests), formatting);
    std::printf("share: %.1f %%\n", 100 * own / worst);
    std::printf("ratio: %.2f\n", worst / bareOpens);
    return 0;
}
