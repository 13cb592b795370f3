// The rule's tests' existence: the candidates that exist, by the candidate
// that names them (".\\X.CPY"), in any case of their letters as Windows
// finds them. Given upper case.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "check/windows/existence.h"

namespace kardo_check_test {

class CandidateFiles final : public kardo_check::CandidateExistence {
public:
    explicit CandidateFiles(std::set<std::string> upperCase) : files_(std::move(upperCase)) {}
    kardo_check::Resolution Resolve(const std::string&, std::string_view candidate) override {
        std::string upper(candidate);
        for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        kardo_check::Resolution resolution;
        if (files_.count(upper) != 0) resolution.existence = kardo_check::Existence::kExists;
        return resolution;
    }

private:
    std::set<std::string> files_;
};

}  // namespace kardo_check_test
