/*
 * Runs the search walk for one name and records what it met. AnswerWith lends its answer to an
 * AnswerWalk, WalkSearchDirectories calls that visitor with the candidates, and the visitor
 * updates the answer from each existence test.
 */
#include "check/rule/rule_answer.h"

#include "core/candidate.h"
#include "core/search_walk.h"

namespace kardo_check {
namespace {

class AnswerWalk final : public CandidateVisitor {
public:
    AnswerWalk(const char* name, const std::string& documentFolder, CandidateExistence& existence, RuleAnswer& answer)
        : name_(name), documentFolder_(documentFolder), existence_(existence), answer_(answer) {}

    void EnterDirectory(int, const char*) override {}

    bool TryCandidate(int k, int j, const char* directory, const char* extension) override {
        char candidate[kCandidateCapacity];
        BuildCandidate(candidate, directory, name_, extension);
        switch (existence_.Resolve(documentFolder_, candidate).existence) {
            case Existence::kExists:
                // kUnknown sticks: when an earlier candidate could not be settled, this file may
                // not be the first one, so it is not recorded and candidate stays empty.
                if (answer_.outcome != Existence::kUnknown) {
                    answer_.outcome = Existence::kExists;
                    answer_.candidate = candidate;
                    answer_.directory = k;
                    answer_.extension = j;
                }
                return true;
            case Existence::kUnknown: answer_.outcome = Existence::kUnknown; return false;
            case Existence::kMissing: return false;
        }
        return false;
    }

private:
    const char* name_;
    const std::string& documentFolder_;
    CandidateExistence& existence_;
    RuleAnswer& answer_;
};

}  // namespace

RuleAnswer AnswerWith(const SearchSettingsBlock& settings, const char* name, const std::string& documentFolder,
                      CandidateExistence& existence) {
    RuleAnswer answer;
    AnswerWalk walk(name, documentFolder, existence, answer);
    WalkSearchDirectories(settings, walk);
    return answer;
}

// directory and extension are not compared: the same path reached through another entry of the
// settings is the same answer. Two unknown answers are equal too, as both have an empty candidate.
bool SameAnswer(const RuleAnswer& a, const RuleAnswer& b) {
    return a.outcome == b.outcome && a.candidate == b.candidate;
}

}  // namespace kardo_check
