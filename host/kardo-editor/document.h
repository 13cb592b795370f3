// One open document of the editor: its path, its lines as code page 932
// bytes, the caret, and how a line lies in the view's character cells.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kardo_editor {

// A character of a line as the view lays it out: a half-width character
// (ASCII, half-width katakana) takes one cell, a double-byte one two, so a
// byte's cell is its column; a tab runs to the next tab stop.
struct Glyph {
    std::size_t byte;   // offset of its first byte in the line
    std::size_t bytes;  // 1 or 2
    std::size_t cell;   // first cell
    std::size_t cells;
    wchar_t shown;      // what is drawn; 0 for nothing (a tab)
};

constexpr std::size_t kTabCells = 8;

std::vector<Glyph> LayOutLine(const std::string& line);
std::size_t LineCells(const std::string& line);

struct Document {
    std::string path;                // full path; empty when untitled
    std::vector<std::string> lines;  // never empty: an empty file has one empty line
    std::int32_t caretLine = 1;      // from 1
    std::size_t caretByte = 0;       // offset in the caret line, on a character's first byte
    std::size_t wantedCell = 0;      // the cell up and down keep to
    std::size_t widestCells = 0;
    std::int32_t firstVisibleLine = 1;
    std::size_t firstVisibleCell = 0;
    bool binary = false;  // NUL bytes in it: shown as text, all the same
    bool deleted = false;  // gone from the disk since it was read

    // The name after the path's last separator, or "Untitled".
    std::wstring Title() const;
    const std::string& CaretLineText() const { return lines[static_cast<std::size_t>(caretLine - 1)]; }
    std::int32_t lineCount() const { return static_cast<std::int32_t>(lines.size()); }
    // The caret's column from 1, in cells.
    std::size_t CaretColumn() const;
};

// A document from a file's bytes.
Document MakeDocument(const std::string& path, const std::string& bytes);
Document MakeUntitledDocument();

// The caret on the character that covers the cell of the line (the line's
// end when none does), kept inside the document.
void PlaceCaret(Document* document, std::int32_t line, std::size_t cell);
// One character left or right, across line ends.
void StepCaret(Document* document, int direction);

}  // namespace kardo_editor
