/*
 * Walks a line of code page 932 bytes as glyphs, each with its byte offset and its cell, and
 * places or steps a caret by them. Layout, line width, caret column and caret moves all rest on
 * GlyphAt, so they agree on where a character starts and how wide it is. The caret is stored as a
 * byte offset, and its cell is worked out afresh from the line's text.
 */
#include "kardo-editor/document.h"

#include <algorithm>

#include "core/ansi_text.h"
#include "stand_in/code_page.h"
#include "stand_in/document_file.h"

namespace kardo_editor {

namespace {

constexpr wchar_t kControlShown = L'\x00B7';  // a middle dot for control bytes

wchar_t ShownCharacter(const char* bytes, std::size_t count) {
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (count == 1 && (first < 0x20 || first == 0x7F)) return kControlShown;
    const std::wstring shown = standin::FromCodePage932(std::string(bytes, count));
    // A Glyph has room for one UTF-16 unit, so any other result is drawn as the replacement
    // character.
    return shown.size() == 1 ? shown[0] : L'\xFFFD';
}

// The character at line[i], standing at cell, without what it shows; at the
// line's end, a glyph of no bytes.
Glyph GlyphAt(const std::string& line, std::size_t i, std::size_t cell) {
    if (i >= line.size()) return Glyph{i, 0, cell, 0, 0};
    // At cell 5 a tab takes 8 - 5 = 3 cells; at cell 8 it takes a full 8, so its width is never
    // zero.
    if (line[i] == '\t') return Glyph{i, 1, cell, kTabCells - cell % kTabCells, 0};
    // A lead byte that ends the line counts as a single byte, which keeps the walk inside the
    // string.
    const std::size_t bytes = IsShiftJisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
    return Glyph{i, bytes, cell, bytes, 0};
}

}  // namespace

std::vector<Glyph> LayOutLine(const std::string& line) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(line.size());
    for (Glyph g = GlyphAt(line, 0, 0); g.byte < line.size(); g = GlyphAt(line, g.byte + g.bytes, g.cell + g.cells)) {
        if (line[g.byte] != '\t') g.shown = ShownCharacter(&line[g.byte], g.bytes);
        glyphs.push_back(g);
    }
    return glyphs;
}

std::size_t LineCells(const std::string& line) {
    // The same walk without converting characters: "a", a tab and "b" give 1 + 7 + 1 = 9 cells.
    Glyph g = GlyphAt(line, 0, 0);
    while (g.byte < line.size()) g = GlyphAt(line, g.byte + g.bytes, g.cell + g.cells);
    return g.cell;
}

std::wstring Document::Title() const {
    if (path.empty()) return L"Untitled";
    // Cut in UTF-16: a byte 0x5C may be the trail byte of ソ or 表.
    const std::wstring wide = standin::FromCodePage932(path);
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the title.
    return wide.substr(wide.find_last_of(L'\\') + 1);
}

std::size_t Document::CaretColumn() const {
    for (const Glyph& g : LayOutLine(CaretLineText())) {
        if (g.byte >= caretByte) return g.cell + 1;
    }
    return LineCells(CaretLineText()) + 1;
}

Document MakeDocument(const std::string& path, const std::string& bytes) {
    Document document;
    document.path = path;
    document.lines = standin::SplitLines(bytes);
    if (document.lines.empty()) document.lines.emplace_back();
    document.binary = bytes.find('\0') != std::string::npos;
    for (const std::string& line : document.lines) document.widestCells = std::max(document.widestCells, LineCells(line));
    return document;
}

Document MakeUntitledDocument() { return MakeDocument(std::string(), std::string()); }

void PlaceCaret(Document* document, std::int32_t line, std::size_t cell) {
    document->caretLine = std::max(1, std::min(line, document->lineCount()));
    // The line's end stands unless a glyph below covers the cell. The caret line must be clamped
    // first, since CaretLineText indexes by it.
    document->caretByte = document->CaretLineText().size();
    for (const Glyph& g : LayOutLine(document->CaretLineText())) {
        // Inside a double-width character or a tab: before it.
        if (cell < g.cell + g.cells) {
            document->caretByte = g.byte;
            return;
        }
    }
}

void StepCaret(Document* document, int direction) {
    const std::vector<Glyph> glyphs = LayOutLine(document->CaretLineText());
    // At the line's end this is end(), and a step left then lands on the last character.
    auto at = std::find_if(glyphs.begin(), glyphs.end(), [&](const Glyph& g) { return g.byte >= document->caretByte; });
    if (direction < 0) {
        if (at != glyphs.begin()) {
            document->caretByte = std::prev(at)->byte;
        } else if (document->caretLine > 1) {
            --document->caretLine;
            document->caretByte = document->CaretLineText().size();
        }
    } else if (at != glyphs.end()) {
        document->caretByte = at->byte + at->bytes;
    } else if (document->caretLine < document->lineCount()) {
        ++document->caretLine;
        document->caretByte = 0;
    }
}

}  // namespace kardo_editor
