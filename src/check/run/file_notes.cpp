/*
 * Words the notes about files that were skipped or could not be read, in the run's language, with
 * the path in front.
 */
#include "check/run/file_notes.h"

#include "check/text/language.h"

namespace kardo_check {

std::string SkippedNote(const std::string& displayPath, const std::string& why) {
    return Fill({"{1}: skipped: {2}", "{1}: 飛ばしました: {2}"}, {displayPath, why});
}

std::string UnreadableNote(const std::string& displayPath, const std::string& reason) {
    return Fill({"{1}: cannot read: {2}", "{1}: 読めません: {2}"}, {displayPath, reason});
}

}  // namespace kardo_check
