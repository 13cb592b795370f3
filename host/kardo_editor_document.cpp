/*
 * Lays out lines of code page 932 bytes as glyphs measured in screen cells, and moves a document's
 * caret over them. LayOutLine is the base: CaretColumn, PlaceCaret and StepCaret each lay out the
 * caret's line anew and search it, so no layout is kept that an edit could make stale. Caret lines
 * count from 1, while caretByte is a byte offset whose end position is the line's length.
 * MakeDocument gives a document at least one line, which the caret functions need.
 */
#include "kardo_editor_document.h"

#include <algorithm>

#include "core/ansi_text.h"
#include "kardo_editor_text.h"
#include "stand_in_host.h"

namespace kardo_editor {

namespace {

constexpr wchar_t kControlShown = L'\x00B7';  // a middle dot for control bytes

// Gives the one UTF-16 unit a glyph is drawn with. Bytes that do not convert to exactly one unit
// show as U+FFFD.
wchar_t ShownCharacter(const char* bytes, std::size_t count) {
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (count == 1 && (first < 0x20 || first == 0x7F)) return kControlShown;
    wchar_t shown[2] = {};
    const int n = MultiByteToWideChar(kDocumentCodePage, 0, bytes, static_cast<int>(count), shown, 2);
    return n == 1 ? shown[0] : L'\xFFFD';
}

}  // namespace

std::vector<Glyph> LayOutLine(const std::string& line) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(line.size());
    std::size_t cell = 0;
    for (std::size_t i = 0; i < line.size();) {
        // A lead byte that ends the line has no partner, so it counts as one byte in one cell and
        // the scan stays inside the line.
        const bool pair = IsShiftJisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size();
        Glyph g{i, pair ? 2u : 1u, cell, pair ? 2u : 1u, 0};
        if (line[i] == '\t') {
            // A tab runs to the next stop and is never empty: with stops 8 cells apart, a tab at
            // cell 3 takes 5 cells and one at cell 8 takes 8. Its shown character stays 0.
            g.cells = kTabCells - cell % kTabCells;
        } else {
            g.shown = ShownCharacter(&line[i], g.bytes);
        }
        glyphs.push_back(g);
        cell += g.cells;
        i += g.bytes;
    }
    return glyphs;
}

// Must measure exactly as LayOutLine does, since CaretColumn takes the end of a line from here and
// the other columns from there.
std::size_t LineCells(const std::string& line) {
    std::size_t cell = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\t') {
            cell += kTabCells - cell % kTabCells;
            ++i;
        } else if (IsShiftJisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) {
            cell += 2;
            i += 2;
        } else {
            ++cell;
            ++i;
        }
    }
    return cell;
}

std::wstring Document::Title() const {
    if (path.empty()) return L"Untitled";
    // Cut in UTF-16: a byte 0x5C may be the trail byte of ソ or 表.
    const std::wstring wide = FromCodePage932(path);
    // Without a backslash the search gives npos, and npos + 1 wraps to 0, so the whole path is the
    // title.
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
    document.lines = standin::StandInEditor::SplitLines(bytes);
    if (document.lines.empty()) document.lines.emplace_back();
    document.binary = bytes.find('\0') != std::string::npos;
    for (const std::string& line : document.lines) document.widestCells = std::max(document.widestCells, LineCells(line));
    return document;
}

Document MakeUntitledDocument() { return MakeDocument(std::string(), std::string()); }

void PlaceCaret(Document* document, std::int32_t line, std::size_t cell) {
    document->caretLine = std::max(1, std::min(line, document->lineCount()));
    // The line's end is the answer when the cell lies past the last glyph.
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
    // The glyph right of the caret; end() means the caret stands at the line's end, which also
    // covers an empty line.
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
