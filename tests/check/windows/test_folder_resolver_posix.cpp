// Existence as Windows would decide it, on real folders: a tree made once
// for the suite, a table of candidates as the command builds them (code
// page 932 bytes), and the file each resolves to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "check/windows/path_map.h"
#include "check/text/utf.h"
#include "check/windows/folder_resolver_posix.h"
#include "check/windows/platform_existence.h"

using namespace kardo_check;

namespace {

// The suite's tree: an absolute path without a trailing slash, still empty if mkdtemp fails.
// Helpers and tests build their paths from it, and Describe cuts it off again.
std::string g_root;

// mkdir makes one level only, so a parent must be made before its children. A failed ASSERT leaves
// this helper, not its caller.
void MakeFolder(const std::string& relative) { ASSERT_EQ(mkdir((g_root + "/" + relative).c_str(), 0755), 0) << relative; }
// The stream is a temporary, closed at the end of its statement. A stream that could not open says
// nothing by itself; the access check turns that into a failure.
void MakeFile(const std::string& relative) {
    std::ofstream(g_root + "/" + relative) << "x";
    ASSERT_EQ(access((g_root + "/" + relative).c_str(), F_OK), 0) << relative;
}
// The target is stored as text and read from the link's own folder: "../shared" in doc/linked
// leads to shared below the root. symlink does not ask whether the target exists, which the
// dangling and looping links rely on.
void MakeLink(const std::string& target, const std::string& relative) {
    ASSERT_EQ(symlink(target.c_str(), (g_root + "/" + relative).c_str()), 0) << relative;
}

// Callback of nftw, where a result other than 0 ends the walk. remove takes a folder only when it
// is empty, so the walk must give the contents first.
int RemoveOne(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// The first two prefixes overlap: C:\COBOL\DEEP\U.CBL fits both, and the longer one must win
// whatever the case, giving share/U.CBL. One target ends in a slash and must still give a path
// with a single one. "D:" has no backslash, so d:cobol\M.CBL becomes mapped/cobol/M.CBL.
std::vector<PathMapping> Mappings() {
    return {
        {u"C:\\COBOL", g_root + "/mapped/cobol"},
        {u"c:\\cobol\\deep", g_root + "/share"},
        {u"\\\\SRV\\SHARE", g_root + "/share/"},
        {u"\\", g_root + "/shared"},
        {u"D:", g_root + "/mapped"},
    };
}

// The tests share one tree, so a test that adds a file below doc removes it before it ends;
// otherwise later tests would find it.
class Resolver : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/kardo_resolver_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        g_root = pattern;
        // mkdtemp gives the folder to its owner alone (0700). The child in UnreadableFile, which
        // runs as another user, has to pass through it.
        chmod(g_root.c_str(), 0755);
        for (const char* folder : {"doc", "doc/LIB", "doc/LIB/SUB", "doc/\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9", "doc/Folder.CBL",
                                   "doc/...", "doc/F?LD", "shared", "mapped", "mapped/cobol", "share"}) {
            MakeFolder(folder);
        }
        // Linux takes names that Windows forbids, such as those with ?, <, | or a control byte.
        // They are really on disk, so a "missing" for them comes from the rule about names and not
        // from an absent file. TWIN.CBL and Twin.cbl need a file system that tells case apart. The
        // literal "A\x01" "B.CBL" is split because B would otherwise be read as another hex digit.
        for (const char* file : {
                 "doc/PROG.CBL", "doc/Copy.cpy", "doc/TWIN.CBL", "doc/Twin.cbl", "doc/LIB/SUB/A.CBL",
                 "doc/\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9/\xE8\xA1\xA8.CBL",  // ソース/表.CBL
                 "doc/\xE3\x83\x9D.CBL",                                      // ポ.CBL (83 7C)
                 "doc/\xC3\x89T\xC3\x89.CBL",                                 // ÉTÉ.CBL
                 "doc/.../D.CBL", "doc/PR?G.CBL", "doc/A<B.CBL", "doc/A|B.CBL", "doc/AB:C.CBL", "doc/A*B.CBL", "doc/A\"B.CBL",
                 "doc/A\x01" "B.CBL", "doc/BAD\xFF.CBL", "doc/F?LD/A.CBL", "doc/LIB/SUB/Q?.CBL", "doc/secret.cbl", "shared/S.CBL", "mapped/cobol/M.CBL", "share/U.CBL"}) {
            MakeFile(file);
        }
        // Without any permission bits an open fails for everybody but root; UnreadableFile depends
        // on it, directly and through doc/tosecret.cbl.
        chmod((g_root + "/doc/secret.cbl").c_str(), 0);
        // nowhere.cbl is never made, and loop.cbl names itself, so following either link fails
        // although the folder's listing shows both.
        MakeLink("nowhere.cbl", "doc/dangling.cbl");
        MakeLink("loop.cbl", "doc/loop.cbl");
        MakeLink("../shared", "doc/linked");
        MakeLink("PROG.CBL", "doc/tofile.cbl");
        MakeLink("LIB", "doc/tofolder.cbl");
        MakeLink("secret.cbl", "doc/tosecret.cbl");
        // A plain open of a FIFO for reading waits for a writer, and none comes here: a resolver
        // that opened it that way would hang the test instead of failing it.
        ASSERT_EQ(mkfifo((g_root + "/doc/PIPE.CBL").c_str(), 0644), 0);
    }
    static void TearDownTestSuite() {
        // FTW_DEPTH gives a folder after its contents, so it is empty when removed. FTW_PHYS gives
        // the links themselves; followed, doc/linked would lead the walk into shared. 16 bounds
        // the folders held open at once.
        if (!g_root.empty()) nftw(g_root.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    }
};

struct Row {
    const char* name;
    std::string candidate;  // code page 932
    Existence existence;
    // nullptr for kMissing, where Expected does not read it; the other two kinds need a string.
    const char* found;            // kExists: below the root; kUnknown: the unmapped prefix (UTF-8)
};


// Makes one string of an answer, so that a single comparison checks the kind together with its
// path or prefix, and a failure prints both.
std::string Describe(const Resolution& r) {
    switch (r.existence) {
        case Existence::kExists:
            // The 1 drops the slash behind the root: root + "/doc/PROG.CBL" gives "exists
            // doc/PROG.CBL". A path outside the root is shown whole.
            return "exists " + (r.resolvedPath.compare(0, g_root.size(), g_root) == 0 ? r.resolvedPath.substr(g_root.size() + 1) : r.resolvedPath);
        case Existence::kMissing:
            // The path should be empty here; one left behind makes the text differ from "missing"
            // and fails the row.
            return "missing" + r.resolvedPath;
        case Existence::kUnknown:
            return "unknown " + Utf16ToUtf8(r.unmappedPrefix);
    }
    return "?";
}

// Writes a row in the form Describe gives, so the two must change together.
std::string Expected(const Row& r) {
    switch (r.existence) {
        case Existence::kExists:
            return std::string("exists ") + r.found;
        case Existence::kMissing:
            return "missing";
        case Existence::kUnknown:
            return std::string("unknown ") + r.found;
    }
    return "?";
}

// Bytes and not UTF-8, since candidates are in code page 932. In kSource + "\\" + kHyou the byte
// 5C stands three times, and only the middle one separates: the others are trail bytes.
const std::string kSource = "\x83\x5C\x81\x5B\x83\x58";  // ソース
const std::string kHyou = "\x95\x5C";                    // 表

// Each candidate is asked from doc. With no exact match for twin.cbl, TWIN.CBL wins because W (57)
// sorts before w (77). Dot-dot works on the text: linked\..\PROG.CBL stays in doc, although the
// link leads to shared. A folder loses one trailing dot (LIB.) but not two (LIB..). An unmapped
// candidate reports its prefix after dot-dot is worked out: C:\COBOL\..\M.CBL is C:\M.CBL, which
// no mapping covers, so the answer is C:\.
const Row kRows[] = {
    {"exact", "PROG.CBL", Existence::kExists, "doc/PROG.CBL"},
    {"other_case", "prog.cbl", Existence::kExists, "doc/PROG.CBL"},
    {"mixed_case_on_disk", "COPY.CPY", Existence::kExists, "doc/Copy.cpy"},
    {"accented_case", "\x82\xA0" "x.CBL", Existence::kMissing, nullptr},
    {"exact_first_upper", "TWIN.CBL", Existence::kExists, "doc/TWIN.CBL"},
    {"exact_first_mixed", "Twin.cbl", Existence::kExists, "doc/Twin.cbl"},
    {"no_exact_twin_takes_the_first_by_bytes", "twin.cbl", Existence::kExists, "doc/TWIN.CBL"},
    {"trail_5c_in_folder_and_file", kSource + "\\" + kHyou + ".CBL", Existence::kExists, "doc/\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9/\xE8\xA1\xA8.CBL"},
    {"trail_5c_slash_and_case", kSource + "/" + kHyou + ".cbl", Existence::kExists, "doc/\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9/\xE8\xA1\xA8.CBL"},
    {"trail_7c_is_no_bar", "\x83\x7C.CBL", Existence::kExists, "doc/\xE3\x83\x9D.CBL"},
    {"doubled_backslash", "LIB\\\\SUB\\A.CBL", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"doubled_mixed_separators", "LIB//SUB\\/A.CBL", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"dots", ".\\LIB\\.\\SUB\\A.CBL", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"dot_dot_back_in", "LIB\\SUB\\..\\SUB\\a.cbl", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"dot_dot_through_a_missing_folder", "NOWHERE\\..\\PROG.CBL", Existence::kExists, "doc/PROG.CBL"},
    {"dot_dot_out_of_the_document_folder", "..\\shared\\s.cbl", Existence::kExists, "shared/S.CBL"},
    {"dot_dot_through_a_folder_link_is_by_text", "linked\\..\\PROG.CBL", Existence::kExists, "doc/PROG.CBL"},
    {"trailing_dot", "PROG.CBL.", Existence::kExists, "doc/PROG.CBL"},
    {"trailing_dots_and_blanks", "PROG.CBL . .", Existence::kExists, "doc/PROG.CBL"},
    {"trailing_dot_behind_a_folder", "LIB\\SUB\\A.CBL.", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"trailing_blank_behind_a_folder", "LIB\\SUB\\A.CBL ", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"folder_with_trailing_dot", "LIB.\\SUB\\A.CBL", Existence::kExists, "doc/LIB/SUB/A.CBL"},
    {"folder_with_two_trailing_dots", "LIB..\\SUB\\A.CBL", Existence::kMissing, nullptr},
    {"three_dots_folder", "...\\D.CBL", Existence::kExists, "doc/.../D.CBL"},
    {"question_mark_on_disk", "PR?G.CBL", Existence::kMissing, nullptr},
    {"question_mark_in_a_folder_on_disk", "F?LD\\A.CBL", Existence::kMissing, nullptr},
    {"question_mark_behind_a_folder", "LIB\\SUB\\Q?.CBL", Existence::kMissing, nullptr},
    {"less_than", "A<B.CBL", Existence::kMissing, nullptr},
    {"bar", "A|B.CBL", Existence::kMissing, nullptr},
    {"colon", "AB:C.CBL", Existence::kMissing, nullptr},
    {"colon_second_is_a_drive", "A:B.CBL", Existence::kUnknown, "A:"},
    {"star", "A*B.CBL", Existence::kMissing, nullptr},
    {"quote", "A\"B.CBL", Existence::kMissing, nullptr},
    {"control_byte", "A\x01" "B.CBL", Existence::kMissing, nullptr},
    {"disk_name_not_utf8", "BAD\xFF.CBL", Existence::kMissing, nullptr},
    {"folder_named_like_the_candidate", "FOLDER.CBL", Existence::kMissing, nullptr},
    {"dangling_link", "dangling.cbl", Existence::kMissing, nullptr},
    {"link_loop", "loop.cbl", Existence::kMissing, nullptr},
    {"link_to_a_file", "TOFILE.CBL", Existence::kExists, "doc/tofile.cbl"},
    {"link_to_a_folder", "TOFOLDER.CBL", Existence::kMissing, nullptr},
    {"fifo", "PIPE.CBL", Existence::kMissing, nullptr},
    {"through_a_folder_link", "LINKED\\S.CBL", Existence::kExists, "doc/linked/S.CBL"},
    {"file_as_a_folder", "PROG.CBL\\X.CBL", Existence::kMissing, nullptr},
    {"names_a_folder", "LIB\\", Existence::kMissing, nullptr},
    {"empty", "", Existence::kMissing, nullptr},
    {"missing", "NONE.CBL", Existence::kMissing, nullptr},
    {"mapped_drive", "c:\\Cobol\\m.cbl", Existence::kExists, "mapped/cobol/M.CBL"},
    {"mapped_drive_dot_dot_stays_inside", "C:\\COBOL\\..\\COBOL\\M.CBL", Existence::kExists, "mapped/cobol/M.CBL"},
    {"mapped_longest_prefix", "C:\\COBOL\\DEEP\\U.CBL", Existence::kExists, "share/U.CBL"},
    {"mapped_share", "\\\\srv\\share\\u.cbl", Existence::kExists, "share/U.CBL"},
    {"mapped_leading_backslash", "\\S.CBL", Existence::kExists, "shared/S.CBL"},
    {"mapped_drive_relative", "d:cobol\\M.CBL", Existence::kExists, "mapped/cobol/M.CBL"},
    {"mapped_missing", "C:\\COBOL\\NONE.CBL", Existence::kMissing, nullptr},
    {"mapped_forbidden", "C:\\COBOL\\M?.CBL", Existence::kMissing, nullptr},
    {"unmapped_prefix_is_by_component", "C:\\COBOLX\\M.CBL", Existence::kUnknown, "C:\\COBOLX"},
    {"unmapped_dot_dot_leaves_the_mapping", "C:\\COBOL\\..\\M.CBL", Existence::kUnknown, "C:\\"},
    {"unmapped_drive", "E:\\LIB\\X.CBL", Existence::kUnknown, "E:\\LIB"},
    {"unmapped_share", "\\\\SRV\\OTHER\\X.CBL", Existence::kUnknown, "\\\\SRV\\OTHER"},
    {"unmapped_drive_relative", "X:REL.CBL", Existence::kUnknown, "X:"},
    {"unmapped_device_path", "\\\\?\\C:\\X.CBL", Existence::kUnknown, "\\\\?\\C:"},
    // Two leading separators start a share; without its name it is no file.
    {"leading_doubled_separator_without_share", "\\\\X.CBL", Existence::kMissing, nullptr},
};

TEST_F(Resolver, Table) {
    // One resolver serves the whole table, so later rows may be answered from folders listed for
    // earlier ones; CacheChangesNoAnswer checks that this makes no difference.
    WindowsPathResolver resolver(Mappings());
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", row.candidate)), Expected(row));
    }
}

// The answers of one resolver that has seen every row (its folder listings
// and files cached) are those of a new resolver for each row, in any order.
TEST_F(Resolver, CacheChangesNoAnswer) {
    WindowsPathResolver shared(Mappings());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            // The second pass runs backwards, so a row that was answered first is now answered
            // last, with everything cached.
            const Row& row = kRows[pass == 0 ? i : std::size(kRows) - 1 - i];
            SCOPED_TRACE(row.name);
            WindowsPathResolver fresh(Mappings());
            EXPECT_EQ(Describe(shared.Resolve(g_root + "/doc", row.candidate)), Describe(fresh.Resolve(g_root + "/doc", row.candidate)));
        }
    }
}

// Tens of thousands of candidates: each folder is listed once a run, and a
// file once opened. A name that appears later is not seen by the resolver
// that listed the folder before it, only by a new one.
TEST_F(Resolver, ListsEachFolderOnce) {
    // The first candidate makes the resolver list doc/LIB/SUB, and LATER.CBL is made only after
    // that. Its second "missing" therefore shows that the old listing is used.
    WindowsPathResolver resolver({});
    ASSERT_EQ(Describe(resolver.Resolve(g_root + "/doc", "LIB\\SUB\\A.CBL")), "exists doc/LIB/SUB/A.CBL");
    ASSERT_EQ(Describe(resolver.Resolve(g_root + "/doc", "LIB\\SUB\\LATER.CBL")), "missing");
    MakeFile("doc/LIB/SUB/LATER.CBL");
    EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", "LIB\\SUB\\LATER.CBL")), "missing");
    // EXPECT and not ASSERT, so that a failure still reaches the removal below.
    EXPECT_EQ(Describe(WindowsPathResolver({}).Resolve(g_root + "/doc", "LIB\\SUB\\LATER.CBL")), "exists doc/LIB/SUB/LATER.CBL");
    ASSERT_EQ(remove((g_root + "/doc/LIB/SUB/LATER.CBL").c_str()), 0);
}

// Resolvers on eight threads that share one folder cache, each going
// through the rows in its own order from two document folders, answer as a
// resolver of its own does, whichever thread lists a folder first.
TEST_F(Resolver, SharedCacheAnswersAsSeparateOnesFromSeveralThreads) {
    const std::string folders[] = {g_root + "/doc", g_root + "/doc/LIB/SUB"};
    std::vector<std::string> expected;
    for (const std::string& folder : folders) {
        // One folder's rows follow the other's: the answer for folder f and row r is at f *
        // std::size(kRows) + r, which the threads take apart again with / and %.
        for (const Row& row : kRows) expected.push_back(Describe(WindowsPathResolver(Mappings()).Resolve(folder, row.candidate)));
    }
    constexpr int kThreads = 8;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        // A new cache each round leaves every folder unlisted again, so the threads compete for
        // the first listing ten times and not once.
        const auto shared = std::make_shared<FolderCache>();
        std::vector<std::vector<std::string>> answers(kThreads, std::vector<std::string>(expected.size()));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                WindowsPathResolver resolver(Mappings(), shared);
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    // Thread t starts at t * 13 and goes in steps of 7: thread 1 takes 13, 20, 27.
                    // The 61 rows from two folders make 122 slots, which share no factor with 7,
                    // so each thread fills every slot once. With a number of rows divisible by 7,
                    // some slots would stay empty and the comparison would fail.
                    const std::size_t k = (i * 7 + static_cast<std::size_t>(t) * 13) % expected.size();
                    const Row& row = kRows[k % std::size(kRows)];
                    // No lock is needed: each thread writes only to its own vector, which has its
                    // full size before the threads start and is read after they are joined.
                    answers[static_cast<std::size_t>(t)][k] = Describe(resolver.Resolve(folders[k / std::size(kRows)], row.candidate));
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (int t = 0; t < kThreads; ++t) {
            SCOPED_TRACE("round " + std::to_string(round) + ", thread " + std::to_string(t));
            EXPECT_EQ(answers[static_cast<std::size_t>(t)], expected);
        }
    }
}

// A resolver that shares the cache sees the folders as the first listed
// them; the run's existences share one while any of them lives.
TEST_F(Resolver, SharedCacheListsEachFolderOnce) {
    const std::string later = "doc/LIB/SUB/SHARED.CBL";
    const auto shared = std::make_shared<FolderCache>();
    // This resolver is gone at the end of the line, but its listing lives on in shared; that is
    // why a new resolver over the same cache still misses the file once it is made.
    ASSERT_EQ(Describe(WindowsPathResolver({}, shared).Resolve(g_root + "/doc", "LIB\\SUB\\SHARED.CBL")), "missing");
    auto first = MakePlatformExistence({});
    ASSERT_EQ(Describe(first->Resolve(g_root + "/doc", "LIB\\SUB\\SHARED.CBL")), "missing");
    MakeFile(later);
    EXPECT_EQ(Describe(WindowsPathResolver({}, shared).Resolve(g_root + "/doc", "LIB\\SUB\\SHARED.CBL")), "missing");
    // Made while first is alive, so it takes over the listing from before the file was there.
    auto second = MakePlatformExistence({});
    EXPECT_EQ(Describe(second->Resolve(g_root + "/doc", "LIB\\SUB\\SHARED.CBL")), "missing");
    // Both have to go before the next one is made: while either lives, the old listing would be
    // handed on and the answer would stay "missing".
    first.reset();
    second.reset();
    EXPECT_EQ(Describe(MakePlatformExistence({})->Resolve(g_root + "/doc", "LIB\\SUB\\SHARED.CBL")), "exists " + later);
    ASSERT_EQ(remove((g_root + "/" + later).c_str()), 0);
}

// A folder part of the candidate is decided once per document folder: the
// same text from another document folder names another folder, and the
// folders it named stay good after the resolver lets many others go.
TEST_F(Resolver, FolderPartIsTheDocumentFolders) {
    // LIB\SUB exists below doc but not below doc/LIB, and SUB the other way round. An answer
    // remembered by the text alone would be wrong for one of the two; the second round asks again
    // when all four are already known.
    WindowsPathResolver resolver({});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", "LIB\\SUB\\A.CBL")), "exists doc/LIB/SUB/A.CBL");
        EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc/LIB", "LIB\\SUB\\A.CBL")), "missing");
        EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc/LIB", "SUB\\A.CBL")), "exists doc/LIB/SUB/A.CBL");
        EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", "SUB\\A.CBL")), "missing");
    }
}

TEST_F(Resolver, FolderPartOutlivesManyFolders) {
    constexpr int kFolders = 100;
    // Beside doc and not in it, so the listings the other tests read do not change. It stays until
    // the suite's tree is removed.
    MakeFolder("many");
    for (int i = 0; i < kFolders; ++i) {
        const std::string folder = "many/D" + std::to_string(i);
        MakeFolder(folder);
        MakeFolder(folder + "/S");
        MakeFile(folder + "/S/F.CBL");
    }
    // A cache that keeps almost nothing beyond what the resolver holds; two
    // folders below the document's for each folder part.
    WindowsPathResolver resolver({}, std::make_shared<FolderCache>(1));
    // D0 is asked again after each other folder, so its folder part is used while up to a hundred
    // others come and go. Later rounds return to folders that were last asked a whole round ago.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kFolders; ++i) {
            const std::string folder = "D" + std::to_string(i);
            SCOPED_TRACE(folder);
            ASSERT_EQ(Describe(resolver.Resolve(g_root + "/many", folder + "\\S\\F.CBL")), "exists many/" + folder + "/S/F.CBL");
            ASSERT_EQ(Describe(resolver.Resolve(g_root + "/many", "D0\\S\\F.CBL")), "exists many/D0/S/F.CBL");
        }
    }
}

TEST_F(Resolver, LeadingBackslashUnmappedWithoutItsMapping) {
    WindowsPathResolver resolver({{u"C:\\COBOL", g_root + "/mapped/cobol"}});
    EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", "\\S.CBL")), "unknown \\");
    EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", "\\LIB\\S.CBL")), "unknown \\LIB");
}

TEST_F(Resolver, RelativeDocumentFolderAndDotDotAboveTheRoot) {
    // The current folder belongs to the whole process, so the test leaves for / at its end; the
    // tree's removal uses an absolute path and does not depend on it.
    ASSERT_EQ(chdir(g_root.c_str()), 0);
    WindowsPathResolver resolver({});
    // Describe gives the same text for a relative path and for one below the root, so this checks
    // which file is found and not how its path is spelled.
    EXPECT_EQ(Describe(resolver.Resolve("doc/LIB", "..\\PROG.CBL")), "exists doc/PROG.CBL");
    EXPECT_EQ(Describe(resolver.Resolve("doc/./LIB/../LIB", "SUB\\A.CBL")), "exists doc/LIB/SUB/A.CBL");
    std::string up;
    // Forty steps are far more than the tree is deep: those beyond / must stay at /. From there
    // the root without its leading slash leads down to doc again.
    for (int i = 0; i < 40; ++i) up += "..\\";
    EXPECT_EQ(Describe(resolver.Resolve(g_root + "/doc", up + g_root.substr(1) + "\\doc\\PROG.CBL")), "exists doc/PROG.CBL");
    ASSERT_EQ(chdir("/"), 0);
}

// _open(O_RDONLY) fails for a file without read permission. Root reads it
// anyway, so as root the check runs in a child that has become nobody.
TEST_F(Resolver, UnreadableFile) {
    // Gives a bool instead of using EXPECT, because a failure recorded in the child would not
    // reach the parent's test. PROG.CBL is asked too: it shows that the user can reach the tree,
    // so "missing" for the others is due to the file's mode.
    const auto check = [] {
        WindowsPathResolver resolver({});
        return Describe(resolver.Resolve(g_root + "/doc", "SECRET.CBL")) == "missing" &&
               Describe(resolver.Resolve(g_root + "/doc", "TOSECRET.CBL")) == "missing" &&
               Describe(resolver.Resolve(g_root + "/doc", "PROG.CBL")) == "exists doc/PROG.CBL";
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        // _exit ends the child without the parent's exit handlers and stream buffers, and 3 tells
        // "could not switch user" from a failed check (1).
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Resolver, AbsoluteAndMappedDirectories) {
    WindowsPathResolver resolver(Mappings());
    // Absolute means that the document's folder does not decide the whole path, so D:LIB and \LIB
    // count as well, with or without a mapping. Mapped goes by whole components: C:\COBOL covers
    // c:\cobol\sub but not C:\COBOLX, and \\SRV alone lacks the share that the mapping names.
    const struct {
        const char* path;
        bool absolute, mapped;
    } rows[] = {
        {"LIB", false, false},        {"..\\LIB", false, false},      {"C:\\COBOL", true, true},  {"c:\\cobol\\sub", true, true},
        {"C:\\COBOLX", true, false},  {"C:\\", true, false},          {"E:\\X", true, false},     {"\\\\SRV\\SHARE", true, true},
        {"\\\\SRV\\OTHER", true, false}, {"\\\\SRV", true, false},    {"\\LIB", true, true},      {"/LIB", true, true},
        {"D:LIB", true, true},        {"X:LIB", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(resolver.IsAbsoluteWindowsPath(row.path), row.absolute);
        EXPECT_EQ(resolver.IsMapped(row.path), row.mapped);
    }
}

}  // namespace
