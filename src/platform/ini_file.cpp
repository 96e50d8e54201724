#include "platform/ini_file.h"

#include <QFile>
#include <algorithm>
#include <QList>
#include <optional>

#include "platform/cp1252.h"
#include "platform/file_write.h"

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

bool temQuebra(const QString &s) {
  return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

QString IniFile::refusedName(const QString &section, const QString &key) {
  // A name is found again only if code page 1252 holds it as it is.
  const auto mesmoNoArquivo = [](const QString &s) { return deCp1252(paraCp1252(s)) == s; };
  if (section.trimmed().isEmpty() || section != section.trimmed() || temQuebra(section)
      || section.contains(QLatin1Char(']')) || !mesmoNoArquivo(section))
    return QStringLiteral("nome de seção inválido: \"%1\"").arg(section);
  if (key.trimmed().isEmpty() || key != key.trimmed() || temQuebra(key) || key.contains(QLatin1Char('='))
      || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')) || !mesmoNoArquivo(key))
    return QStringLiteral("nome de chave inválido: \"%1\"").arg(key);
  return {};
}

QString IniFile::storedValue(const QString &value) {
  // Judged on the text the file will hold: code page 1252 turns some
  // characters into others (or into "?").
  const QString v = semControles(deCp1252(paraCp1252(value)));
  if (v.isEmpty())
    return v;
  const bool aparado = v.front().isSpace() || v.back().isSpace();
  const bool entreAspas = v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
                          && v.back() == v.front();
  return aparado || entreAspas ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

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
      out += paraCp1252(storedValue(value));
      out += content.mid(l.end);
      return out;
    }
    if (!t.trimmed().isEmpty())
      insertAt = l.next;
  }
  const QByteArray line = paraCp1252(key + QLatin1Char('=') + storedValue(value)) + nl;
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
  return writeStrings(section, {{key, value}}, error);
}

bool IniFile::writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values,
                           QString *error) const {
  for (const auto &kv : values)
    if (const QString recusa = refusedName(section, kv.first); !recusa.isEmpty()) {
      if (error)
        *error = QStringLiteral("O arquivo %1 não foi alterado: %2").arg(m_path, recusa);
      return false;
    }
  QByteArray content;
  if (QFile f(m_path); f.exists()) {
    if (!f.open(QIODevice::ReadOnly)) {
      if (error)
        *error = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                     .arg(m_path, fileErrorReason(f.errorString()));
      return false;
    }
    content = f.readAll();
  }
  for (const auto &[key, value] : values)
    content = withKey(content, section, key, value);
  return writeFileWhole(m_path, content, error);
}

QByteArray IniFile::withoutKeys(const QByteArray &content, const QString &section,
                                const QStringList &keys) {
  QByteArray out;
  out.reserve(content.size());
  bool inSection = false;
  bool seen = false; // only the first section of the name counts, as for reading
  for (const Line &l : splitLines(content)) {
    const QString t = text(content, l);
    if (const auto s = sectionName(t)) {
      inSection = !seen && same(*s, section);
      seen = seen || inSection;
    } else if (inSection) {
      if (const auto kv = keyValue(t)) {
        const bool drop = std::any_of(keys.cbegin(), keys.cend(),
                                      [&](const QString &k) { return same(kv->first, k); });
        if (drop)
          continue;
      }
    }
    out += content.mid(l.start, l.next - l.start);
  }
  return out;
}

bool IniFile::containsSection(const QByteArray &content, const QString &section) {
  for (const Line &l : splitLines(content))
    if (const auto s = sectionName(text(content, l)); s && same(*s, section))
      return true;
  return false;
}

bool IniFile::removeKeys(const QString &section, const QStringList &keys, QString *error) const {
  QFile f(m_path);
  if (!f.exists())
    return true;
  if (!f.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_path, fileErrorReason(f.errorString()));
    return false;
  }
  const QByteArray content = f.readAll();
  f.close();
  const QByteArray without = withoutKeys(content, section, keys);
  if (without == content)
    return true;
  return writeFileWhole(m_path, without, error);
}

bool IniFile::hasSection(const QString &section) const {
  QFile f(m_path);
  return f.open(QIODevice::ReadOnly) && containsSection(f.readAll(), section);
}

} // namespace tcerj
