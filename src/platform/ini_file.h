#pragma once
#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>
#include <QString>
#include <QStringList>

namespace tcerj {

// INI files with the Windows profile semantics the accounting system relies on:
// sections and keys match without regard to case, values are trimmed (one pair
// of surrounding quotes is dropped), a missing file, section or key gives the
// default. The text is code page 1252.
//
// Writing a key changes that key's line only: the accounting system owns
// KVOR.INI, so every other byte of the file stays as it was. A value is one
// line: control characters in it (line breaks above all, which would add keys
// or sections) are written as blanks, and a value that the reader would trim
// or unquote is written between double quotes, so that it reads back as
// given. A section or key name that cannot be written and found again as one
// (empty, a line break, "=" or "]" where they end it, blanks at the ends, a
// character code page 1252 lacks) is refused. The
// file is replaced whole or left as it was.
//
// The file is read once and kept while it stays the same version on disk
// (device, inode, size, modification and change times), so that a large
// KVOR.INI costs one reading however many keys are asked: every call checks
// the version (one stat) and reads the file again only when it changed. A
// file modified less than two seconds before it was read is read again on
// every call until it is older: within the file system's time resolution
// another program could change it without changing its version. Our own
// writes drop the copy kept, and the next call reads the new file.
class IniFile {
public:
  explicit IniFile(const QString &path);

  // The key's value in the file as it is now.
  QString readString(const QString &section, const QString &key,
                     const QString &defaultValue = QString()) const;
  // Sets the key, creating the section or the file when missing. False, with
  // the reason in Portuguese, when the name is refused or the file cannot be
  // written (the file is then as it was).
  bool writeString(const QString &section, const QString &key, const QString &value,
                   QString *error = nullptr) const;
  // Several keys of one section in one write: all of them or none.
  bool writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values,
                    QString *error = nullptr) const;
  // Removes the keys' lines (every line of each key in the section Windows
  // reads) and nothing else. A file that holds none of them is not rewritten.
  bool removeKeys(const QString &section, const QStringList &keys, QString *error = nullptr) const;
  bool hasSection(const QString &section) const;
  // The file's bytes as they are now: empty for a missing file, nullopt with
  // the reason in Portuguese when it cannot be read.
  std::optional<QByteArray> readAll(QString *error = nullptr) const;

  // How many times this process read the file at `path` from the disk (for
  // tests and measurements).
  static qint64 readsFromDisk(const QString &path);

  const QString &path() const { return m_path; }

  // The same on bytes (the file's content), for callers and tests that hold them.
  static QString lookup(const QByteArray &content, const QString &section, const QString &key,
                        const QString &defaultValue = QString());
  static QByteArray withKey(const QByteArray &content, const QString &section,
                            const QString &key, const QString &value);
  static QByteArray withoutKeys(const QByteArray &content, const QString &section,
                                const QStringList &keys);
  static bool containsSection(const QByteArray &content, const QString &section);
  // Why a section or key name cannot be written (empty when it can).
  static QString refusedName(const QString &section, const QString &key);
  // The value as the file will hold it after the equals sign.
  static QString storedValue(const QString &value);

private:
  QString m_path;
};

} // namespace tcerj
