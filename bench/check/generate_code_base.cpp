// Writes a shop's code base for the checker's benchmark: programs in
// ROOT/SYSnn/APPnn, copybooks in each of the five default search folders as
// seen from them (.\ ..\ .\COPY ..\COPY ..\..\COPY), fixed-form lines with
// long data divisions, COPY lines of which some name nothing, CALL lines and
// comments (some in Shift-JIS), and the lines on which the command finds a
// keyword nobody wrote as one (kNoiseLines). The same PROGRAMS and SEED give
// the same bytes on any machine: the generator draws from a PRNG of its own.
//
//   generate_code_base [--shape shop|spread] ROOT PROGRAMS SEED [PERCENT]
//
// The shop shape (the default): 200 program folders whatever PROGRAMS, long
// programs (8 to 32 KB), long data divisions. The spread shape is real
// code's: the folders grow with PROGRAMS, a few small programs each (1 to
// 6 KB), long comment blocks, a COPY line every 40 lines or so. PERCENT
// (default 100) scales the length of each program: two trees that differ
// only in it have the same folders and file names, and differ in the amount
// of source alone.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How many folders and copybooks, from the program's own folder outwards:
// .\ (ROOT/SYSnn/APPnn), ..\ (ROOT/SYSnn), .\COPY, ..\COPY, ..\..\COPY
// (ROOT/COPY).
struct Shape {
    int systems = 20;
    int appsPerSystem = 10;
    int besideProgram = 2;
    int inSystem = 5;
    int inProgramCopy = 5;
    int inSystemCopy = 30;
    int inCommonCopy = 300;
    bool spread = false;
};

// The spread shape: this many programs a folder, and folders enough for them.
constexpr int kSpreadProgramsPerApp = 6;
constexpr int kSpreadAppsPerSystem = 12;
constexpr std::size_t kMinSpreadProgramBytes = 1024;
constexpr std::size_t kMaxSpreadProgramBytes = 6 * 1024;
// A COPY line every kCopyEveryLines lines, give or take a quarter, and a
// comment block of kMinCommentLines to kMaxCommentLines before each
// paragraph, one in three.
constexpr int kCopyEveryLines = 40;
constexpr int kMinCommentLines = 6;
constexpr int kMaxCommentLines = 30;

Shape SpreadShape(int programs) {
    Shape shape;
    const int apps = (programs + kSpreadProgramsPerApp - 1) / kSpreadProgramsPerApp;
    shape.appsPerSystem = kSpreadAppsPerSystem;
    shape.systems = (apps + kSpreadAppsPerSystem - 1) / kSpreadAppsPerSystem;
    shape.besideProgram = 1;
    shape.inSystem = 3;
    shape.inProgramCopy = 2;
    shape.inSystemCopy = 8;
    shape.inCommonCopy = 200;
    shape.spread = true;
    return shape;
}

constexpr int kFolderLevels = 5;
constexpr int kMissingPerMille = 20;  // COPY lines that name no copybook
constexpr int kMixedCasePerMille = 5;  // "Copy NAME." (the command's rule sees no keyword)
// Noise lines, about one keyword line in seven as in a shop's code: one
// program in this many has a copybook commented out, one a PRINT-COPY
// field, one a floating comment, a literal or an IMS call in its first
// paragraph.
constexpr int kProgramsPerCommentedCopy = 4;
constexpr int kProgramsPerWordEndCopy = 4;
constexpr int kProgramsPerNoiseStatement = 2;
constexpr std::size_t kMinProgramBytes = 8 * 1024;
constexpr std::size_t kMaxProgramBytes = 32 * 1024;
constexpr int kSequenceStep = 100;

// splitmix64: small, and the same everywhere, unlike std:: distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // The state only steps by a fixed odd number, wrapping at 64 bits; the lines below
        // scramble a copy of it, so the state itself never depends on the output.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1. The bound must be positive, as zero would divide by zero.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    // Both ends are included: Between(2, 5) is 2 + Below(4), so 2, 3, 4 or 5.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // PerMille(20) is true for the draws 0 to 19 out of 1000, or one time in fifty.
    bool PerMille(int chance) { return Below(1000) < chance; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    std::uint64_t state_;
};

const char* const kWords[] = {"CUST", "ACCT", "AMT",  "DATE", "NAME", "ADDR", "CODE", "FLAG", "CNT",  "TOTAL",
                              "RATE", "TAX",  "ITEM", "QTY",  "PRICE", "DEPT", "EMP", "PAY",  "BAL",  "LIMIT",
                              "TERM", "ZIP",  "TEL",  "KANA", "KBN",  "YMD",  "SEQ",  "KEY",  "STAT", "WORK"};
const char* const kPictures[] = {"X(01)", "X(08)", "X(10)", "X(20)", "X(40)", "9(04)", "9(08)", "S9(07)V99 COMP-3",
                                 "S9(09) COMP", "9(03)V9(04)", "N(10)", "X(02)", "9(02)", "S9(11)V99"};
const char* const kVerbs[] = {"MOVE", "ADD", "SUBTRACT", "COMPUTE", "IF", "PERFORM", "DISPLAY", "INITIALIZE"};
// Shift-JIS comments as a Japanese shop writes them; 0x95 0x5C (表) and
// 0x83 0x5C (ソ) carry the trail byte 0x5C.
const char* const kJapaneseComments[] = {
    "\x8B\x8B\x97\x5E\x8C\x76\x8E\x5A\x8F\x88\x97\x9D",      // 給与計算処理
    "\x95\x5C\x8E\xA6\x8D\x80\x96\xDA\x82\xCC\x95\xD2\x8F\x57",  // 表示項目の編集
    "\x83\x5C\x81\x5B\x83\x67\x83\x4C\x81\x5B\x82\xF0\x8D\xEC\x90\xAC",  // ソートキーを作成
    "\x93\xFC\x97\xCD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x93\xC7\x82\xDE",  // 入力ファイルを読む
};

// Lines a shop writes in which the command finds COPY or CB: a copybook
// commented out, the end of a longer word, a literal. None names a copybook.
constexpr char kCommentedCopy[] = "*COPY DFHBMSCA.";  // from column 7
constexpr char kWordEndCopy[] = "05 PRINT-COPY PIC 9.";
const char* const kNoiseStatements[] = {
    "*> COPY OLDREC.",
    "DISPLAY \"COPY THAT\"",
    "CALL 'CBLTDLI' USING IO-PCB ALT-PCB",
};

// The copybook names are kept so that COPY lines can be drawn from them later without reading the
// disk.
struct Folder {
    std::string path;                   // below ROOT, "" for ROOT itself
    std::vector<std::string> copybooks;  // names without extension
};

// One source file as fixed-form lines: either numbered and padded to 80
// columns (sequence area, text to column 72, the program's name in 73-80)
// or with a blank sequence area and no trailing blanks; CR LF or LF.
class SourceWriter {
public:
    SourceWriter(const std::string& name, bool numbered, bool crlf) : name_(name), numbered_(numbered), crlf_(crlf) {}

    // text: column 7 onwards (the indicator, then areas A and B).
    void Line(const std::string& text) {
        char sequence[16];
        if (numbered_) {
            sequence_ += kSequenceStep;
            std::snprintf(sequence, sizeof sequence, "%06d", sequence_ % 1000000);
        } else {
            std::snprintf(sequence, sizeof sequence, "      ");
        }
        std::string line = sequence + text;
        if (numbered_) {
            // Pads a short line and cuts a long one, so the name starts in column 73 whatever the
            // text. Columns are counted in bytes, so a Shift-JIS character of two bytes takes two.
            line.resize(72, ' ');
            line += name_;
            // Pads or cuts the name to eight columns: P0000001 fits exactly, while the copybook
            // name CA0101R001 appears as CA0101R0.
            line.resize(80, ' ');
        }
        // A numbered line thus adds 82 bytes with CR LF or 81 with LF, and line ends count towards
        // Size().
        bytes_ += line;
        bytes_ += crlf_ ? "\r\n" : "\n";
    }
    // The asterisk lands in column 7, the indicator that makes a fixed-form line a comment.
    void Comment(const std::string& text) { Line("* " + text); }
    void AreaA(const std::string& text) { Line(" " + text); }
    // Five blanks fill columns 7 to 11, so the text starts in column 12, where area B begins;
    // AreaA leaves only the indicator blank and starts in column 8.
    void AreaB(const std::string& text) { Line("     " + text); }
    std::size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string name_;
    bool numbered_;
    bool crlf_;
    int sequence_ = 0;
    std::string bytes_;
};

// The digits are a minimum width, filled with zeros: Numbered("SYS", 3, 2) gives SYS03, but a
// longer number is written in full and lengthens the name.
std::string Numbered(const char* prefix, int number, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

std::string FieldName(Random& random, int number) {
    // The temporary string lives until the call returns, so its c_str() stays valid. Both words
    // are drawn afresh each time, so the same number usually gives another name, and a name used
    // in a statement need not be declared in the data division.
    return Numbered((std::string("WS-") + random.Pick(kWords) + "-" + random.Pick(kWords) + "-").c_str(), number, 3);
}

void DataGroup(SourceWriter& out, Random& random, const std::string& groupName, int fields) {
    out.AreaA("01  " + groupName + ".");
    for (int i = 0; i < fields; ++i) {
        const std::string name = FieldName(random, i);
        // One field in six becomes a group with children. The second draw is made only for the
        // rest, so 5/6 x 1/5 = 1/6 become flags with two condition names, and the remaining two
        // thirds are plain fields.
        if (random.Below(6) == 0) {
            out.AreaB("05  " + name + ".");
            const int children = random.Between(2, 5);
            for (int j = 0; j < children; ++j) {
                out.AreaB("    10  " + FieldName(random, j) + "  PIC " + random.Pick(kPictures) + ".");
            }
        } else if (random.Below(5) == 0) {
            out.AreaB("05  " + name + "  PIC X(01)  VALUE SPACE.");
            out.AreaB("    88  " + name + "-ON   VALUE \"1\".");
            out.AreaB("    88  " + name + "-OFF  VALUE \"0\".");
        } else {
            out.AreaB("05  " + name + "  PIC " + random.Pick(kPictures) + ".");
        }
    }
}

// Writes one statement without a closing period; the caller decides where the sentence ends. The
// paragraphs argument must be at least 1, since it bounds a draw.
void Statement(SourceWriter& out, Random& random, int paragraphs) {
    // Both names are drawn before the verb is known, even if the verb uses one or none, so a
    // statement takes the same number of draws for any verb but PERFORM, which takes one more.
    const std::string a = FieldName(random, random.Below(40));
    const std::string b = FieldName(random, random.Below(40));
    // Held as a std::string so that the comparisons below compare text, not pointers.
    const std::string verb = random.Pick(kVerbs);
    if (verb == "IF") {
        out.AreaB("    IF " + a + " > ZERO");
        out.AreaB("        MOVE " + a + " TO " + b);
        out.AreaB("    ELSE");
        out.AreaB("        MOVE ZERO TO " + b);
        out.AreaB("    END-IF");
    } else if (verb == "PERFORM") {
        // Gives 1 to paragraphs, in the same form as the labels WriteProgram writes, such as
        // P0007-PARA.
        out.AreaB("    PERFORM " + Numbered("P", random.Below(paragraphs) + 1, 4) + "-PARA");
    } else if (verb == "COMPUTE") {
        out.AreaB("    COMPUTE " + a + " = " + b + " * 1.08");
    } else if (verb == "DISPLAY") {
        out.AreaB("    DISPLAY \"" + a + "=\" " + a);
    } else if (verb == "INITIALIZE") {
        out.AreaB("    INITIALIZE " + a);
    } else {
        out.AreaB("    " + verb + " " + a + " TO " + b);
    }
}

class CodeBase {
public:
    CodeBase(std::string root, std::uint64_t seed, int percent, Shape shape)
        : root_(std::move(root)), random_(seed), percent_(static_cast<std::size_t>(percent)), shape_(shape) {}

    bool Write(int programs) {
        if (!MakeFolder("")) return false;
        common_ = AddFolder("COPY", "CM", shape_.inCommonCopy);
        for (int s = 1; s <= shape_.systems; ++s) {
            const std::string system = Numbered("SYS", s, 2);
            System sys;
            sys.beside = AddFolder(system, Numbered("CS", s, 2) + "R", shape_.inSystem);
            sys.copy = AddFolder(system + "/COPY", Numbered("CS", s, 2) + "C", shape_.inSystemCopy);
            for (int a = 1; a <= shape_.appsPerSystem; ++a) {
                const std::string app = system + "/" + Numbered("APP", a, 2);
                const std::string tag = Numbered("CA", s, 2) + Numbered("", a, 2);
                App entry;
                entry.beside = AddFolder(app, tag + "R", shape_.besideProgram);
                entry.copy = AddFolder(app + "/COPY", tag + "C", shape_.inProgramCopy);
                entry.system = static_cast<int>(systems_.size());
                apps_.push_back(entry);
            }
            systems_.push_back(sys);
        }
        for (std::size_t f = 0; f < folders_.size(); ++f) {
            for (const std::string& name : folders_[f].copybooks) {
                if (!WriteCopybook(folders_[f].path, name)) return false;
            }
        }
        for (int p = 0; p < programs; ++p) {
            // Spread: each folder's programs together, as a shop files them.
            const std::size_t app = shape_.spread ? static_cast<std::size_t>(p / kSpreadProgramsPerApp) % apps_.size()
                                                  : static_cast<std::size_t>(p) % apps_.size();
            if (!(shape_.spread ? WriteSpreadProgram(apps_[app], p + 1) : WriteProgram(apps_[app], p + 1))) return false;
        }
        return true;
    }

private:
    // Indexes into folders_, not pointers, because that vector still grows while these are filled
    // in.
    struct System {
        int beside = 0;
        int copy = 0;
    };
    struct App {
        int beside = 0;
        int copy = 0;
        int system = 0;
    };

    // Records the folder and its copybook names, numbered from 001, and returns its index. The
    // copybook files themselves are written later by Write.
    int AddFolder(const std::string& path, const std::string& prefix, int copybooks) {
        Folder folder;
        folder.path = path;
        for (int i = 1; i <= copybooks; ++i) folder.copybooks.push_back(Numbered(prefix.c_str(), i, 3));
        folders_.push_back(folder);
        MakeFolder(path);
        return static_cast<int>(folders_.size()) - 1;
    }

    bool MakeFolder(const std::string& path) {
        const std::string full = path.empty() ? root_ : root_ + "/" + path;
        // A folder that exists already is accepted, so a second run into the same ROOT overwrites
        // files of the same name and leaves others in place.
        if (mkdir(full.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "generate_code_base: %s: %s\n", full.c_str(), std::strerror(errno));
            return false;
        }
        return true;
    }

    bool WriteFile(const std::string& path, const std::string& bytes) {
        const std::string full = root_ + "/" + path;
        // Binary mode keeps the line ends exactly as SourceWriter chose them.
        std::FILE* file = std::fopen(full.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "generate_code_base: %s: %s\n", full.c_str(), std::strerror(errno));
            return false;
        }
        return true;
    }

    bool WriteCopybook(const std::string& folder, const std::string& name) {
        // Two copybooks in three are numbered and four in five use CR LF; for programs the first
        // share is one half.
        SourceWriter out(name, random_.Below(3) != 0, random_.Below(5) != 0);
        out.Comment("COPYBOOK " + name);
        if (random_.Below(4) == 0) {
            out.Comment(random_.Pick(kJapaneseComments));
        }
        // One copybook in five holds statements instead of a data group. The 20 only bounds the
        // paragraph numbers its PERFORM lines may name.
        if (random_.Below(5) == 0) {
            for (int i = random_.Between(4, 12); i > 0; --i) Statement(out, random_, 20);
        } else {
            DataGroup(out, random_, name + "-REC", random_.Between(10, 40));
        }
        return WriteFile(folder + "/" + name + ".COB", out.Bytes());
    }

    // A copybook the program's folder sees: a level first, so that each of
    // the five folders finds some, then a name in it; some name nothing.
    std::string CopybookFor(const App& app) {
        // No folder uses the prefix CX, so such a name is certain to match no copybook.
        if (random_.PerMille(kMissingPerMille)) return Numbered("CX", random_.Below(100000), 5);
        const System& system = systems_[static_cast<std::size_t>(app.system)];
        // Must list exactly kFolderLevels entries: a missing one would become 0, the index of the
        // common folder. Each level is equally likely whatever its size, so one of the 2 copybooks
        // beside the program comes up 150 times as often as one of the 300 common ones (1/10
        // against 1/1500).
        const int levels[kFolderLevels] = {app.beside, system.beside, app.copy, system.copy, common_};
        const Folder& folder = folders_[static_cast<std::size_t>(levels[random_.Below(kFolderLevels)])];
        // Needs a folder with at least one copybook, which the counts at the top ensure.
        return folder.copybooks[static_cast<std::size_t>(random_.Below(static_cast<int>(folder.copybooks.size())))];
    }

    void CopyLine(SourceWriter& out, const App& app) {
        const char* keyword = random_.PerMille(kMixedCasePerMille) ? "Copy" : "COPY";
        out.AreaB(std::string(keyword) + " " + CopybookFor(app) + ".");
    }

    bool WriteProgram(const App& app, int number) {
        const std::string name = Numbered("P", number, 7);
        const std::size_t target =
            (kMinProgramBytes + static_cast<std::size_t>(random_.Below(static_cast<int>(kMaxProgramBytes - kMinProgramBytes)))) *
            percent_ / 100;
        SourceWriter out(name, random_.Below(2) == 0, random_.Below(5) != 0);
        const int paragraphs = random_.Between(5, 30);

        out.Comment("================================================================");
        out.Comment("PROGRAM  : " + name);
        out.Comment(random_.Pick(kJapaneseComments));
        out.Comment("================================================================");
        if (random_.Below(kProgramsPerCommentedCopy) == 0) out.Line(kCommentedCopy);
        out.AreaA("IDENTIFICATION DIVISION.");
        out.AreaA("PROGRAM-ID. " + name + ".");
        out.AreaA("ENVIRONMENT DIVISION.");
        out.AreaA("INPUT-OUTPUT SECTION.");
        out.AreaA("FILE-CONTROL.");
        const bool driveAssign = random_.Below(10) == 0;
        out.AreaB("SELECT IN-FILE ASSIGN TO " + std::string(driveAssign ? "\"C:\\DATA\\" + name + ".DAT\"" : "\"INFILE\"") + ".");
        out.AreaB("SELECT OUT-FILE ASSIGN TO \"OUTFILE\".");
        out.AreaA("DATA DIVISION.");
        out.AreaA("FILE SECTION.");
        out.AreaA("FD  IN-FILE.");
        CopyLine(out, app);
        out.AreaA("FD  OUT-FILE.");
        CopyLine(out, app);
        out.AreaA("WORKING-STORAGE SECTION.");
        // A long data division: about three fifths of the program.
        int group = 0;
        while (out.Size() < target * 3 / 5) {
            DataGroup(out, random_, Numbered("WS-GROUP-", ++group, 3), random_.Between(8, 30));
            if (random_.Below(3) == 0) CopyLine(out, app);
        }
        out.AreaA("LINKAGE SECTION.");
        CopyLine(out, app);
        if (random_.Below(kProgramsPerWordEndCopy) == 0) out.AreaB(kWordEndCopy);
        const char* noiseStatement =
            random_.Below(kProgramsPerNoiseStatement) == 0 ? random_.Pick(kNoiseStatements) : nullptr;
        out.AreaA("PROCEDURE DIVISION.");
        for (int p = 1; p == 1 || out.Size() < target; ++p) {
            out.AreaA(Numbered("P", p, 4) + "-PARA.");
            if (random_.Below(8) == 0) out.Comment(random_.Pick(kJapaneseComments));
            for (int i = random_.Between(3, 12); i > 0; --i) Statement(out, random_, paragraphs);
            if (random_.Below(4) == 0) {
                out.AreaB("    CALL '" + Numbered("SUB", random_.Below(500), 4) + "' USING " + FieldName(random_, 1));
            }
            if (random_.Below(10) == 0) CopyLine(out, app);
            if (p == 1 && noiseStatement != nullptr) out.AreaB("    " + std::string(noiseStatement));
            out.AreaB("    .");
        }
        out.AreaB("STOP RUN.");
        return WriteFile(folders_[static_cast<std::size_t>(app.beside)].path + "/" + name + ".CBL", out.Bytes());
    }

    // Real code's shape: a short program whose comment blocks are long, with
    // a COPY line every kCopyEveryLines lines or so.
    bool WriteSpreadProgram(const App& app, int number) {
        const std::string name = Numbered("P", number, 7);
        const std::size_t target = (kMinSpreadProgramBytes + static_cast<std::size_t>(random_.Below(
                                        static_cast<int>(kMaxSpreadProgramBytes - kMinSpreadProgramBytes)))) *
                                   percent_ / 100;
        SourceWriter out(name, random_.Below(2) == 0, random_.Below(5) != 0);
        int untilCopy = random_.Between(kCopyEveryLines * 3 / 4, kCopyEveryLines * 5 / 4);
        const auto counted = [&](int lines) {
            untilCopy -= lines;
            if (untilCopy > 0) return;
            CopyLine(out, app);
            untilCopy = random_.Between(kCopyEveryLines * 3 / 4, kCopyEveryLines * 5 / 4);
        };
        const auto commentBlock = [&] {
            const int lines = random_.Between(kMinCommentLines, kMaxCommentLines);
            out.Comment("----------------------------------------------------------------");
            for (int i = 0; i < lines; ++i) {
                out.Comment(random_.Below(6) == 0 ? random_.Pick(kJapaneseComments)
                                                  : std::string(random_.Pick(kWords)) + " " + random_.Pick(kVerbs) + " " +
                                                        FieldName(random_, random_.Below(40)));
            }
            counted(lines + 1);
        };
        commentBlock();
        if (random_.Below(kProgramsPerCommentedCopy) == 0) out.Line(kCommentedCopy);
        out.AreaA("IDENTIFICATION DIVISION.");
        out.AreaA("PROGRAM-ID. " + name + ".");
        out.AreaA("DATA DIVISION.");
        out.AreaA("WORKING-STORAGE SECTION.");
        CopyLine(out, app);
        int group = 0;
        while (out.Size() < target * 2 / 5) {
            const std::size_t before = out.Size();
            DataGroup(out, random_, Numbered("WS-GROUP-", ++group, 3), random_.Between(4, 12));
            counted(static_cast<int>((out.Size() - before) / 60));
        }
        if (random_.Below(kProgramsPerWordEndCopy) == 0) out.AreaB(kWordEndCopy);
        const char* noiseStatement =
            random_.Below(kProgramsPerNoiseStatement) == 0 ? random_.Pick(kNoiseStatements) : nullptr;
        out.AreaA("PROCEDURE DIVISION.");
        for (int p = 1; p == 1 || out.Size() < target; ++p) {
            if (random_.Below(3) == 0) commentBlock();
            out.AreaA(Numbered("P", p, 4) + "-PARA.");
            const int statements = random_.Between(2, 8);
            for (int i = statements; i > 0; --i) Statement(out, random_, 10);
            if (p == 1 && noiseStatement != nullptr) out.AreaB("    " + std::string(noiseStatement));
            out.AreaB("    .");
            counted(statements * 2 + 2);
        }
        out.AreaB("STOP RUN.");
        return WriteFile(folders_[static_cast<std::size_t>(app.beside)].path + "/" + name + ".CBL", out.Bytes());
    }

    std::string root_;
    Random random_;
    std::size_t percent_;
    Shape shape_;
    std::vector<Folder> folders_;
    std::vector<System> systems_;
    std::vector<App> apps_;
    int common_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    bool spread = false;
    if (argc > 2 && std::strcmp(argv[1], "--shape") == 0) {
        spread = std::strcmp(argv[2], "spread") == 0;
        if (!spread && std::strcmp(argv[2], "shop") != 0) argc = 0;
        argv += 2;
        argc -= 2;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: generate_code_base [--shape shop|spread] ROOT PROGRAMS SEED [PERCENT]\n");
        return 2;
    }
    const int programs = std::atoi(argv[2]);
    const int percent = argc == 5 ? std::atoi(argv[4]) : 100;
    if (programs <= 0 || percent <= 0) {
        std::fprintf(stderr, "generate_code_base: PROGRAMS and PERCENT must be positive numbers\n");
        return 2;
    }
    CodeBase codeBase(argv[1], std::strtoull(argv[3], nullptr, 10), percent, spread ? SpreadShape(programs) : Shape());
    return codeBase.Write(programs) ? 0 : 1;
}
