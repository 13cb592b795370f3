/*
 * Builds the graph of documents and reference lines from the checker's results. AddWalked and
 * AddFollowed both lead to AddLines, which turns each line into an edge; a target not checked yet
 * is queued there, and NextToFollow hands it to the caller, who reads it and passes its lines to
 * AddFollowed. The checked flag keeps a document's lines from being added twice.
 */
#include "check/uses/use_graph.h"

#include <cstring>

#include "check/uses/use_phrases.h"

namespace kardo_check {
namespace {

// The identity's bytes come first at a fixed length, so no separator is needed before the folder
// key. The same file under another folder key becomes a document of its own.
std::string IdentityKey(const FileIdentity& identity, const std::string& folder) {
    std::string key(sizeof identity.volume + sizeof identity.index + sizeof identity.indexHigh, '\0');
    std::memcpy(&key[0], &identity.volume, sizeof identity.volume);
    std::memcpy(&key[sizeof identity.volume], &identity.index, sizeof identity.index);
    std::memcpy(&key[sizeof identity.volume + sizeof identity.index], &identity.indexHigh, sizeof identity.indexHigh);
    key += FolderKey(folder);
    return key;
}

}  // namespace

std::uint32_t UseGraph::Intern(const std::string& text, std::unordered_map<std::string, std::uint32_t>& index,
                               std::vector<std::string>& store) {
    const auto found = index.find(text);
    if (found != index.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(store.size());
    store.push_back(text);
    index.emplace(text, id);
    return id;
}

DocumentId UseGraph::Find(const FileIdentity& identity, const std::string& folder, const std::string& path) {
    // The new id is the size before the push below: with 5 documents a new key gets 5, while a
    // known key keeps its old id and the path given now is ignored.
    const auto inserted = byIdentity_.emplace(IdentityKey(identity, folder), static_cast<DocumentId>(documents_.size()));
    if (!inserted.second) return inserted.first->second;
    Document document;
    document.identity = identity;
    document.path = static_cast<std::uint32_t>(paths_.size());
    paths_.push_back(path);
    document.folder = Intern(folder, folderIndex_, folders_);
    documents_.push_back(document);
    return inserted.first->second;
}

bool UseGraph::AddWalked(const FileUses& uses, std::string& note) {
    if (uses.outOfMemory) {
        note = Fill(kLeftOutOfMemory, {uses.displayPath});
        return false;
    }
    if (!uses.identified) {
        note = Fill(kCannotTellFile, {uses.displayPath, uses.identityError});
        return false;
    }
    const DocumentId document = Find(uses.identity, uses.commandFolder, uses.displayPath);
    // AddLines can grow documents_ and move its elements, so this reference must not be used after
    // that call.
    Document& found = documents_[document];
    if (!found.walked) {
        // A line earlier in the walk opened it: the walk's name is the
        // user's.
        found.walked = true;
        paths_[found.path] = uses.displayPath;
    }
    if (!found.checked) AddLines(document, uses);
    return true;
}

bool UseGraph::NextToFollow(DocumentId& document) {
    while (nextToFollow_ < toFollow_.size()) {
        document = toFollow_[nextToFollow_++];
        // A document may be queued under several spellings, or be checked by the walk after it was
        // queued.
        if (!documents_[document].checked) return true;
    }
    toFollow_.clear();
    nextToFollow_ = 0;
    return false;
}

void UseGraph::AddFollowed(DocumentId document, const FileUses& uses) {
    // The answer is then short of this document's lines: the run notes it.
    if (uses.outOfMemory) {
        // firstEdge and endEdge stay 0, an empty range.
        documents_[document].checked = true;
        return;
    }
    if (!documents_[document].checked) AddLines(document, uses);
}

DocumentId UseGraph::Target(std::string_view text) {
    key_.assign(text);
    const auto known = bySpelling_.find(key_);
    if (known != bySpelling_.end()) return known->second;
    const std::string path = SpelledPath(text);
    FileIdentity identity;
    std::string reason;
    // Found a moment ago; gone since, it opens nothing the graph can tell.
    if (!IdentifyFile(path, identity, reason)) return kUnknownTarget;
    const DocumentId document = Find(identity, SpelledFolder(text), path);
    bySpelling_.emplace(key_, document);
    if (!documents_[document].checked) toFollow_.push_back(document);
    return document;
}

void UseGraph::AddLines(DocumentId document, const FileUses& uses) {
    // Set before the lines are resolved, so that a line opening its own document does not queue
    // it.
    documents_[document].checked = true;
    documents_[document].firstEdge = static_cast<std::uint32_t>(edges_.size());
    for (const LineUse& use : uses.lines) {
        UseEdge edge{document, use.line, kUnknownTarget};
        if (use.outcome == Existence::kExists) {
            edge.target = Target(uses.Text(use));
        } else {
            unknowns_.push_back({static_cast<std::uint32_t>(edges_.size()), use.kind,
                                 Intern(std::string(uses.Text(use)), nameIndex_, names_)});
        }
        edges_.push_back(edge);
    }
    // Indexed afresh, since Target may have grown documents_. Target adds no edges, so the range
    // is contiguous: 3 lines added to 10 edges give firstEdge 10 and endEdge 13.
    documents_[document].endEdge = static_cast<std::uint32_t>(edges_.size());
}

}  // namespace kardo_check
