#pragma once
// File names made from what a user types (a person's name, a document caption) for documents in
// the case folder: whatever is typed, the name stays a plain name inside that folder.
#include <QString>

#include <string>

namespace tess::cases {

// `text` as a file name: characters a file name cannot hold (path separators, control and
// invisible formatting characters, reserved punctuation, "..") replaced by "_", no leading or
// trailing dot, cut on a character boundary to at most 200 bytes of UTF-8, which every file
// system takes. `fallback` when nothing usable is left.
QString safeFileName(const QString& text, const QString& fallback = QStringLiteral("文档"));

// A free path for a case's document in `folder`: the person's name made safe as above ("命例"
// when it is empty), ".rtf", and "(2)", "(3)"… before it when the name is taken.
QString freeCaseFileName(const QString& folder, const std::string& name);

// The same name made and taken in one step: the first of those names that no file holds is
// created, empty, and no other program creating a file there at the same time can take it too.
// The path, or an empty string and `error` when no file can be created in the folder.
QString createCaseFile(const QString& folder, const std::string& name, QString& error);

}  // namespace tess::cases
