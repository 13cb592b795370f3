// The kind of a reference line is the keyword the core's rule took, and
// --only's list of kinds.
#include <gtest/gtest.h>

#include <string>

#include "check/rule/reference_kind.h"
#include "core/reference.h"

using namespace kardo_check;

namespace {

TEST(KindOfLineTest, TheKeywordTheRuleTook) {
    struct Case {
        const char* line;
        ReferenceKind kind;
    };
    const Case cases[] = {
        // The drive mark is tried first, whatever keyword stands before it.
        {"       COPY \"C:\\LIB\\X\".", ReferenceKind::kDrive},
        {"       COPY DATEWORK.", ReferenceKind::kCopy},
        {"       CB DATEWORK.", ReferenceKind::kCb},
        {"       CALL 'SUB' USING A.", ReferenceKind::kCall},
        {"#include <stdio.h>", ReferenceKind::kInclude},
        // The mark too near the start is not taken, and only its first
        // occurrence counts: the first word is the name.
        {"C:\\X.CBL", ReferenceKind::kWord},
        {"C:\\X.CBL   \"D:\\Y.CBL\"", ReferenceKind::kWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(ContainsReferenceKeyword(c.line));
        EXPECT_EQ(KindOfLine(c.line), c.kind);
    }
}

// word's lines without a keyword: a name alone between blanks.
TEST(IsLoneNameTest, OneWordBetweenBlanks) {
    for (const char* yes : {"ABC.CBL", "       C1.CBL  ", "X", "\x83\x5C.CBL", "A\tB"}) {  // ソ.CBL
        EXPECT_TRUE(IsLoneName(yes)) << yes;
    }
    for (const char* no : {"", "     ", "       MOVE A TO B.", "ABC DEF", " A  B "}) {
        EXPECT_FALSE(IsLoneName(no)) << no;
    }
}

TEST(ParseKindListTest, WordsInAnyCaseAndAll) {
    KindSet kinds = 0;
    std::string error;
    ASSERT_TRUE(ParseKindList("Copy,CALL", kinds, error)) << error;
    EXPECT_EQ(kinds, KindBit(ReferenceKind::kCopy) | KindBit(ReferenceKind::kCall));
    ASSERT_TRUE(ParseKindList("all", kinds, error)) << error;
    for (const ReferenceKind kind : {ReferenceKind::kDrive, ReferenceKind::kCopy, ReferenceKind::kCb, ReferenceKind::kCall,
                                     ReferenceKind::kInclude, ReferenceKind::kWord}) {
        EXPECT_TRUE(HasKind(kinds, kind)) << KindWord(kind);
    }
    EXPECT_FALSE(HasKind(DefaultKinds(), ReferenceKind::kDrive));
    EXPECT_FALSE(HasKind(DefaultKinds(), ReferenceKind::kCall));
    for (const char* bad : {"", "copy,", "copy,cobol", "cop"}) {
        kinds = KindBit(ReferenceKind::kWord);
        error.clear();
        EXPECT_FALSE(ParseKindList(bad, kinds, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(kinds, KindBit(ReferenceKind::kWord)) << bad;
    }
}

}  // namespace
