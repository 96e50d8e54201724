#include "platform/ini_file.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <optional>

#include "platform/cp1252.h"

namespace tcerj {
namespace {

struct Line {
  qsizetype start;   // first byte of the line
  qsizetype end;     // first byte of its terminator (or of the next line when none)
  qsizetype next;    // first byte of the next line
};

QList<Line> splitLines(const QByteArray &c) {
  QList<Line> lines;
  qsizetype i = 0;
  while (i < c.size()) {
    qsizetype j = i;
    while (j < c.size() && c[j] != '\n' && c[j] != '\r')
      ++j;
    qsizetype k = j;
    if (k < c.size()) {
      if (c[k] == '\r' && k + 1 < c.size() && c[k + 1] == '\n')
        k += 2;
      else
        ++k;
    }
    lines.append({i, j, k});
    i = k;
  }
  return lines;
}

QString text(const QByteArray &c, const Line &l) {
  return deCp1252(c.mid(l.start, l.end - l.start));
}

std::optional<QString> sectionName(const QString &line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('[')))
    return std::nullopt;
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool isComment(const QString &line) {
  return line.trimmed().startsWith(QLatin1Char(';'));
}

// Key and value of a "key=value" line; nullopt for any other line.
std::optional<std::pair<QString, QString>> keyValue(const QString &line) {
  if (isComment(line))
    return std::nullopt;
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0)
    return std::nullopt;
  return std::make_pair(line.left(eq).trimmed(), line.mid(eq + 1));
}

bool same(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString cleanValue(QString v) {
  v = v.trimmed();
  if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
      && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return v;
}

QByteArray newlineOf(const QByteArray &c) {
  const qsizetype lf = c.indexOf('\n');
  if (lf > 0 && c[lf - 1] == '\r')
    return "\r\n";
  if (lf >= 0)
    return "\n";
  return "\r\n";
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const {
  QFile f(m_path);
  if (!f.open(QIODevice::ReadOnly))
    return defaultValue;
  return lookup(f.readAll(), section, key, defaultValue);
}

QString IniFile::lookup(const QByteArray &content, const QString &section, const QString &key,
                        const QString &defaultValue) {
  bool inSection = false;
  for (const Line &l : splitLines(content)) {
    const QString t = text(content, l);
    if (const auto s = sectionName(t)) {
      // The first section of the name is the one Windows reads.
      if (inSection)
        break;
      inSection = same(*s, section);
      continue;
    }
    if (!inSection)
      continue;
    if (const auto kv = keyValue(t); kv && same(kv->first, key))
      return cleanValue(kv->second);
  }
  return defaultValue;
}

QByteArray IniFile::withKey(const QByteArray &content, const QString &section, const QString &key,
                            const QString &value) {
  const QByteArray nl = newlineOf(content);
  const QList<Line> lines = splitLines(content);
  bool inSection = false;
  qsizetype insertAt = -1; // after the last non-blank line of the section
  for (const Line &l : lines) {
    const QString t = text(content, l);
    if (const auto s = sectionName(t)) {
      if (inSection)
        break;
      inSection = same(*s, section);
      if (inSection)
        insertAt = l.next;
      continue;
    }
    if (!inSection)
      continue;
    if (const auto kv = keyValue(t); kv && same(kv->first, key)) {
      // Keep everything up to and including "=" as written; replace the value.
      const qsizetype eq = content.indexOf('=', l.start);
      QByteArray out = content.left(eq + 1);
      out += paraCp1252(value);
      out += content.mid(l.end);
      return out;
    }
    if (!t.trimmed().isEmpty())
      insertAt = l.next;
  }
  const QByteArray line = paraCp1252(key + QLatin1Char('=') + value) + nl;
  if (insertAt >= 0) {
    QByteArray out = content.left(insertAt);
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
      out += nl;
    return out + line + content.mid(insertAt);
  }
  QByteArray out = content;
  if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
    out += nl;
  return out + paraCp1252(QLatin1Char('[') + section + QLatin1Char(']')) + nl + line;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value,
                          QString *error) const {
  QByteArray content;
  if (QFile f(m_path); f.exists()) {
    if (!f.open(QIODevice::ReadOnly)) {
      if (error) *error = f.errorString();
      return false;
    }
    content = f.readAll();
  }
  QSaveFile out(m_path);
  if (!out.open(QIODevice::WriteOnly)) {
    if (error) *error = out.errorString();
    return false;
  }
  out.write(withKey(content, section, key, value));
  if (!out.commit()) {
    if (error) *error = out.errorString();
    return false;
  }
  return true;
}

} // namespace tcerj
