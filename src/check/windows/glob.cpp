/*
 * Matches a whole name against a wildcard pattern with a loop and one remembered star instead of
 * recursion. MatchGlob walks the two texts side by side and hands each [...] to MatchSet, which
 * also reports whether the set was closed. Both sides are upcased unit by unit before they are
 * compared, so case does not count.
 */
#include "check/windows/glob.h"

#include "check/windows/windows_case.h"

namespace kardo_check {

namespace {

// A [...] set at pattern[p] (just behind '['): whether c is in it; p is left
// behind the closing ']'. An unclosed '[' is an ordinary character.
bool MatchSet(std::u16string_view pattern, std::size_t& p, char16_t c, bool& wellFormed) {
    std::size_t i = p;
    const bool negated = i < pattern.size() && (pattern[i] == u'!' || pattern[i] == u'^');
    if (negated) ++i;
    bool matched = false;
    bool first = true;
    // The first unit is a member even when it is ']': []a] holds ']' and 'a', while [] alone is
    // unclosed.
    while (i < pattern.size() && (first || pattern[i] != u']')) {
        first = false;
        char16_t low = UpcaseAsWindows(pattern[i]);
        char16_t high = low;
        // A '-' right before the closing ']' is a plain member, so [a-] holds 'a' and '-'.
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            high = UpcaseAsWindows(pattern[i + 2]);
            i += 2;
        }
        if (c >= low && c <= high) matched = true;
        ++i;
    }
    wellFormed = i < pattern.size();
    if (!wellFormed) return false;
    p = i + 1;
    return matched != negated;
}

}  // namespace

bool MatchGlob(std::u16string_view pattern, std::u16string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::u16string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        const char16_t c = UpcaseAsWindows(name[n]);
        if (p < pattern.size()) {
            if (pattern[p] == u'*') {
                // The star first stands for nothing; starP and starN record where to resume if
                // that fails.
                starP = ++p;
                starN = n;
                continue;
            }
            if (pattern[p] == u'?') {
                ++p;
                ++n;
                continue;
            }
            if (pattern[p] == u'[') {
                std::size_t after = p + 1;
                bool wellFormed = false;
                const bool inSet = MatchSet(pattern, after, c, wellFormed);
                if (wellFormed) {
                    if (inSet) {
                        p = after;
                        ++n;
                        continue;
                    }
                } else if (c == u'[') {
                    ++p;
                    ++n;
                    continue;
                }
            } else if (UpcaseAsWindows(pattern[p]) == c) {
                ++p;
                ++n;
                continue;
            }
        }
        if (starP == std::u16string_view::npos) return false;
        // On a mismatch the last star takes one more unit and matching restarts behind it. For *ab
        // against aab, the try from unit 0 fails at the second a, and the try from unit 1
        // succeeds.
        p = starP;
        n = ++starN;
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // The name is used up, so the pattern must be too, apart from trailing stars, which may stand
    // for nothing.
    return p == pattern.size();
}

}  // namespace kardo_check
