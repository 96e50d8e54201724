#include "platform/ini_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

#include "platform/cp1252.h"
#include "platform/file_write.h"

namespace tcerj {
namespace {

struct Line {
  qsizetype start;   // first byte of the line
  qsizetype end;     // first byte of its terminator (or of the next line when none)
  qsizetype next;    // first byte of the next line
};

// The line that starts at byte i (i < c.size()); CR LF, CR and LF end a line.
Line lineAt(const QByteArray &c, qsizetype i) {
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
  return {i, j, k};
}

QList<Line> splitLines(const QByteArray &c) {
  QList<Line> lines;
  for (qsizetype i = 0; i < c.size(); i = lines.back().next)
    lines.append(lineAt(c, i));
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

// ------------------------------------------------------------ the kept copies

// One version of a file on disk.
struct Versao {
  qint64 dispositivo = 0, inode = 0, tamanho = -1, modificacao = 0, mudanca = 0; // times in ns
  bool operator==(const Versao &) const = default;
};

std::optional<Versao> versaoDe(const QString &path) {
#ifdef Q_OS_LINUX
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return Versao{qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
#else
  const QFileInfo i(path);
  if (!i.isFile())
    return std::nullopt;
  return Versao{0, 0, i.size(), i.lastModified().toMSecsSinceEpoch() * 1000000,
                i.metadataChangeTime().toMSecsSinceEpoch() * 1000000};
#endif
}

// A change within this time of a reading may leave the version as it was
// (FAT keeps times to 2 s; others to a clock tick).
constexpr qint64 kResolucaoNs = 2'000'000'000;

// Whether the byte starts a line's text for QString::trimmed (code page 1252
// maps each byte to one character).
bool brancoCp1252(unsigned char b) {
  static const std::array<bool, 256> tabela = [] {
    std::array<bool, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = deCp1252(QByteArray(1, char(i))).at(0).isSpace();
    return t;
  }();
  return tabela[b];
}

// Whether the line can be a section heading (its text, trimmed, starts with
// "["), judged on its bytes: most lines need no decoding.
bool podeSerSecao(const QByteArray &c, const Line &l) {
  qsizetype p = l.start;
  while (p < l.end && brancoCp1252(uchar(c[p])))
    ++p;
  return p < l.end && c[p] == '[';
}

// One reading of a file: its bytes, where the first section of each name
// lies, and the keys of the sections asked for so far.
struct Leitura {
  Versao versao;
  QByteArray conteudo;
  QHash<QString, std::pair<qsizetype, qsizetype>> secoes; // folded name -> its lines (bytes)
  QHash<QString, QHash<QString, QString>> chaves;          // folded section -> folded key -> value

  void indexaSecoes() {
    QString aberta; // the section whose lines run until the next heading
    bool temAberta = false;
    for (qsizetype i = 0; i < conteudo.size();) {
      const Line l = lineAt(conteudo, i);
      i = l.next;
      if (!podeSerSecao(conteudo, l))
        continue;
      const auto nome = sectionName(text(conteudo, l));
      if (!nome)
        continue;
      if (temAberta)
        secoes[aberta].second = l.start;
      const QString chave = nome->toCaseFolded();
      temAberta = !secoes.contains(chave);
      if (temAberta) {
        aberta = chave;
        secoes.insert(chave, {l.next, conteudo.size()});
      }
    }
  }

  const QString *valor(const QString &section, const QString &key) {
    const QString s = section.toCaseFolded();
    const auto faixa = secoes.constFind(s);
    if (faixa == secoes.cend())
      return nullptr;
    auto c = chaves.find(s);
    if (c == chaves.end()) {
      QHash<QString, QString> daSecao;
      for (qsizetype i = faixa->first; i < faixa->second;) {
        const Line l = lineAt(conteudo, i);
        i = l.next;
        if (const auto kv = keyValue(text(conteudo, l))) {
          const QString k = kv->first.toCaseFolded();
          if (!daSecao.contains(k))
            daSecao.insert(k, cleanValue(kv->second));
        }
      }
      c = chaves.insert(s, daSecao);
    }
    const auto v = c->constFind(key.toCaseFolded());
    return v == c->cend() ? nullptr : &*v;
  }
};

struct Copias {
  QMutex mutex;
  QHash<QString, std::shared_ptr<Leitura>> porArquivo;
  QHash<QString, qint64> leituras;
};

Copias &copias() {
  static Copias c;
  return c;
}

QString chaveDoArquivo(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

enum class Estado { Lido, Ausente, Ilegivel };

// The file's reading, the one kept when the file is still that version, a new
// one otherwise. Call with copias().mutex held.
std::shared_ptr<Leitura> leituraAtual(const QString &path, Estado *estado, QString *erro) {
  Copias &c = copias();
  const QString chave = chaveDoArquivo(path);
  const std::optional<Versao> antes = versaoDe(path);
  if (!antes) {
    c.porArquivo.remove(chave);
    *estado = QFileInfo::exists(path) ? Estado::Ilegivel : Estado::Ausente;
    if (erro && *estado == Estado::Ilegivel)
      *erro = QStringLiteral("Não foi possível ler o arquivo %1: não é um arquivo comum").arg(path);
    return nullptr;
  }
  if (const auto kept = c.porArquivo.value(chave); kept && kept->versao == *antes) {
    *estado = Estado::Lido;
    return kept;
  }
  c.porArquivo.remove(chave);
  const qint64 inicio = QDateTime::currentMSecsSinceEpoch() * 1000000;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *estado = f.exists() ? Estado::Ilegivel : Estado::Ausente;
    if (erro && *estado == Estado::Ilegivel)
      *erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, fileErrorReason(f.errorString()));
    return nullptr;
  }
  auto l = std::make_shared<Leitura>();
  l->versao = *antes;
  l->conteudo = f.readAll();
  f.close();
  ++c.leituras[chave];
  l->indexaSecoes();
  *estado = Estado::Lido;
  // Kept only when nothing can have changed it unseen: the same version after
  // the reading, last modified well before it.
  if (versaoDe(path) == antes && antes->modificacao < inicio - kResolucaoNs)
    c.porArquivo.insert(chave, l);
  return l;
}

void esqueceCopia(const QString &path) {
  QMutexLocker lock(&copias().mutex);
  copias().porArquivo.remove(chaveDoArquivo(path));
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
  QMutexLocker lock(&copias().mutex);
  Estado estado;
  const auto l = leituraAtual(m_path, &estado, nullptr);
  if (!l)
    return defaultValue;
  const QString *v = l->valor(section, key);
  return v ? *v : defaultValue;
}

std::optional<QByteArray> IniFile::readAll(QString *error) const {
  QMutexLocker lock(&copias().mutex);
  Estado estado;
  const auto l = leituraAtual(m_path, &estado, error);
  if (estado == Estado::Ilegivel)
    return std::nullopt;
  return l ? l->conteudo : QByteArray();
}

qint64 IniFile::readsFromDisk(const QString &path) {
  QMutexLocker lock(&copias().mutex);
  return copias().leituras.value(chaveDoArquivo(path));
}

QString IniFile::lookup(const QByteArray &content, const QString &section, const QString &key,
                        const QString &defaultValue) {
  // Line by line, decoding only headings and the lines of the section: the
  // walk stops where the section ends.
  bool inSection = false;
  for (qsizetype i = 0; i < content.size();) {
    const Line l = lineAt(content, i);
    i = l.next;
    if (podeSerSecao(content, l)) {
      // The first section of the name is the one Windows reads.
      if (inSection)
        break;
      inSection = same(*sectionName(text(content, l)), section);
      continue;
    }
    if (!inSection)
      continue;
    if (const auto kv = keyValue(text(content, l)); kv && same(kv->first, key))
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
  std::optional<QByteArray> content = readAll(error);
  if (!content)
    return false;
  for (const auto &[key, value] : values)
    *content = withKey(*content, section, key, value);
  esqueceCopia(m_path);
  return writeFileWhole(m_path, *content, error);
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
  for (qsizetype i = 0; i < content.size();) {
    const Line l = lineAt(content, i);
    i = l.next;
    if (podeSerSecao(content, l) && same(*sectionName(text(content, l)), section))
      return true;
  }
  return false;
}

bool IniFile::removeKeys(const QString &section, const QStringList &keys, QString *error) const {
  const std::optional<QByteArray> content = readAll(error);
  if (!content)
    return false;
  const QByteArray without = withoutKeys(*content, section, keys);
  if (without == *content)
    return true;
  esqueceCopia(m_path);
  return writeFileWhole(m_path, without, error);
}

bool IniFile::hasSection(const QString &section) const {
  QMutexLocker lock(&copias().mutex);
  Estado estado;
  const auto l = leituraAtual(m_path, &estado, nullptr);
  return l && l->secoes.contains(section.toCaseFolded());
}

} // namespace tcerj
