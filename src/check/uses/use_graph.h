// Every document a run read and what each of its reference lines opens:
// the walk's files, and the copybooks their lines open wherever they lie,
// each checked once from the folder the editor would open it in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/rule/reference_kind.h"
#include "check/uses/command_folder.h"
#include "check/uses/file_uses.h"

namespace kardo_check {

// A document: one file opened from one folder (a copybook that two
// folders open is two documents, since its lines answer from each).
using DocumentId = std::uint32_t;
constexpr DocumentId kUnknownTarget = UINT32_MAX;

// 12 bytes a found or unknown reference line, the graph's only cost that
// grows with the lines.
struct UseEdge {
    DocumentId from;
    std::uint32_t line;
    DocumentId target;  // kUnknownTarget: the answer depends on an unmapped folder
};

struct UnknownUse {
    std::uint32_t edge;
    ReferenceKind kind;
    std::uint32_t name;  // in names()
};

struct Document {
    FileIdentity identity;
    std::uint32_t path;    // in paths(): the walk's name, or the file on disk
    std::uint32_t folder;  // in folders()
    bool walked = false;
    bool checked = false;
    std::uint32_t firstEdge = 0;
    std::uint32_t endEdge = 0;
};

class UseGraph {
public:
    // A file of the walk, with its lines; false with a note when it cannot
    // be identified.
    bool AddWalked(const FileUses& uses, std::string& note);
    // The next document that a line opens and nobody has checked yet.
    bool NextToFollow(DocumentId& document);
    void AddFollowed(DocumentId document, const FileUses& uses);
    void MarkUnreadable(DocumentId document) { documents_[document].checked = true; }

    const std::vector<Document>& documents() const { return documents_; }
    const std::vector<UseEdge>& edges() const { return edges_; }
    const std::vector<UnknownUse>& unknowns() const { return unknowns_; }
    const std::string& PathOf(DocumentId document) const { return paths_[documents_[document].path]; }
    const std::string& FolderOf(DocumentId document) const { return folders_[documents_[document].folder]; }
    const std::string& Name(std::uint32_t name) const { return names_[name]; }

private:
    DocumentId Find(const FileIdentity& identity, const std::string& folder, const std::string& path);
    void AddLines(DocumentId document, const FileUses& uses);
    DocumentId Target(std::string_view text);
    std::uint32_t Intern(const std::string& text, std::unordered_map<std::string, std::uint32_t>& index,
                         std::vector<std::string>& store);

    std::vector<Document> documents_;
    std::vector<UseEdge> edges_;
    std::vector<UnknownUse> unknowns_;
    std::vector<std::string> paths_;
    std::vector<std::string> folders_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint32_t> folderIndex_;
    std::unordered_map<std::string, std::uint32_t> nameIndex_;
    // A document by its identity and folder key; a found line's document
    // by its folder and path as the resolver spelt them.
    std::unordered_map<std::string, DocumentId> byIdentity_;
    std::unordered_map<std::string, DocumentId> bySpelling_;
    std::string key_;  // kept, so that a lookup does not allocate
    std::vector<DocumentId> toFollow_;
    std::size_t nextToFollow_ = 0;
};

}  // namespace kardo_check
