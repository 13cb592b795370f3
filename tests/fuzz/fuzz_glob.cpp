// MatchGlob on any pattern and name: a pattern without * ? [ matches as the
// names compare, ignoring case as Windows does; * matches every name; a
// star before or after a pattern never loses a match; as many ? as the name
// has units match it, and no other count does.
//
// Input: the pattern, a zero unit, then the name, as UTF-16 LE (an odd last
// byte is left out); each at most kMaxUnits units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/text/utf.h"
#include "check/windows/glob.h"
#include "check/windows/windows_case.h"
#include "fuzz_check.h"

namespace {

constexpr std::size_t kMaxUnits = 512;

bool HasWildcard(std::u16string_view pattern) { return pattern.find_first_of(u"*?[") != std::u16string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = kardo_check::Utf16Units(std::string_view(reinterpret_cast<const char*>(data), size), false);
    const std::size_t zero = units.find(u'\0');
    std::u16string pattern = units.substr(0, zero);
    std::u16string name = zero == std::u16string::npos ? std::u16string() : units.substr(zero + 1);
    if (pattern.size() > kMaxUnits) pattern.resize(kMaxUnits);
    if (name.size() > kMaxUnits) name.resize(kMaxUnits);

    const bool matches = kardo_check::MatchGlob(pattern, name);
    if (!HasWildcard(pattern)) FUZZ_CHECK(matches == kardo_check::EqualIgnoringCaseAsWindows(pattern, name));
    if (!HasWildcard(name)) FUZZ_CHECK(kardo_check::MatchGlob(name, name));
    FUZZ_CHECK(kardo_check::MatchGlob(u"*", name));
    if (matches) {
        FUZZ_CHECK(kardo_check::MatchGlob(u"*" + pattern, name));
        FUZZ_CHECK(kardo_check::MatchGlob(pattern + u"*", name));
    }
    const std::u16string questions(name.size(), u'?');
    FUZZ_CHECK(kardo_check::MatchGlob(questions, name));
    FUZZ_CHECK(!kardo_check::MatchGlob(questions + u"?", name));
    return 0;
}
