/*
 * Reads and writes the XML data packet. Parsing first settles the encoding: a declared encoding,
 * valid UTF-8, or else code page 1252. It then walks the start elements; the first must be
 * DATAPACKET, each FIELD adds a column and each ROW adds a map of its attributes. Writing checks
 * every column name, whether declared or only present in rows. It then builds the whole document
 * as one string, escaping each value after xmlSafeText, and replaces the file through
 * writeFileWhole.
 */
#include "data/data_packet.h"

#include <QFile>
#include <QSet>
#include <QStringConverter>
#include <QXmlStreamReader>

#include "platform/cp1252.h"
#include "platform/file_write.h"

namespace tcerj {
namespace {

// Only the text before the first "?>" is searched, so the word later in the document does not
// count; fim > 0 also rejects input that starts with "?>".
bool declaraCodificacao(const QByteArray &xml) {
  const qsizetype fim = xml.indexOf("?>");
  return fim > 0 && xml.left(fim).contains("encoding");
}

// With the Stateless flag, an incomplete multibyte sequence at the end is reported as an error as
// well.
bool utf8Valido(const QByteArray &bytes) {
  auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString texto = decoder.decode(bytes); // decoding is lazy until converted
  Q_UNUSED(texto);
  return !decoder.hasError();
}

void falha(QString *erro, const QString &texto) {
  if (erro)
    *erro = texto;
}

// Values pass through xmlSafeText, then get escaped. CR, LF and tab become references so that
// attribute-value normalisation does not turn them into spaces. Example: a<b"c becomes
// a&lt;b&quot;c.
QString escapa(const QString &valor) {
  QString s;
  s.reserve(valor.size() + 8);
  for (QChar c : xmlSafeText(valor)) {
    switch (c.unicode()) {
    case '<': s += QLatin1String("&lt;"); break;
    case '>': s += QLatin1String("&gt;"); break;
    case '&': s += QLatin1String("&amp;"); break;
    case '\'': s += QLatin1String("&apos;"); break;
    case '"': s += QLatin1String("&quot;"); break;
    case '\r': s += QLatin1String("&#013;"); break;
    case '\n': s += QLatin1String("&#010;"); break;
    case '\t': s += QLatin1String("&#009;"); break;
    case '\\': s += QLatin1String("&#092;"); break;
    default: s += c;
    }
  }
  return s;
}

// ASCII letters only, so an accented letter fails where QChar::isLetter would accept it.
bool letraAscii(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Plain ASCII names: every XML reader takes them the same way.
QString nomeInvalido(const QString &nome) {
  if (nome.isEmpty())
    return QStringLiteral("coluna sem nome");
  // The first character must be a letter or "_", and no case of "xml" may begin the name. The loop
  // stops at the first other character, so "a:b", "1a" and "XmlId" all fail.
  bool ok = (letraAscii(nome.front()) || nome.front() == QLatin1Char('_'))
            && !nome.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
  for (qsizetype i = 1; ok && i < nome.size(); ++i) {
    const QChar c = nome[i];
    ok = letraAscii(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
         || c == QLatin1Char('-') || c == QLatin1Char('.');
  }
  return ok ? QString() : QStringLiteral("nome de coluna inválido: \"%1\"").arg(xmlSafeText(nome));
}

} // namespace

QString presentText(QString texto) {
  if (texto.isNull())
    texto = QLatin1String("");
  return texto;
}

QString xmlSafeText(const QString &texto) {
  QString s = texto;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    // A high surrogate followed by a low one is a valid pair and both units are kept; a lone
    // surrogate of either kind falls through and is replaced.
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
      ++i; // a pair: a character beyond the basic plane, which XML takes
      continue;
    }
    // These are the XML 1.0 character ranges within one UTF-16 unit: U+0001 and U+FFFE become "?",
    // while tab, LF and CR stay.
    const bool valido = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
                        || (c >= 0xE000 && c <= 0xFFFD);
    if (!valido)
      s[i] = QLatin1Char('?');
  }
  return s;
}

QString invalidFieldNames(const QList<DataPacketField> &campos) {
  // Names are compared exactly, so "Nome" and "NOME" are two columns; the first problem ends the
  // scan and is the only one reported.
  QSet<QString> vistos;
  for (const DataPacketField &c : campos) {
    if (const QString motivo = nomeInvalido(c.nome); !motivo.isEmpty())
      return motivo;
    if (vistos.contains(c.nome))
      return QStringLiteral("coluna repetida: \"%1\"").arg(c.nome);
    vistos.insert(c.nome);
  }
  return {};
}

// Exact, case-sensitive linear search; when a name repeats, the first index wins.
int DataPacket::indiceCampo(const QString &nome) const {
  for (int i = 0; i < campos.size(); ++i)
    if (campos[i].nome == nome)
      return i;
  return -1;
}

bool parseDataPacket(const QByteArray &xml, DataPacket *pacote, QString *erro) {
  // A file without an encoding declaration is UTF-8 by rule, but files saved
  // by older tools hold the machine's code page; accept those too.
  QXmlStreamReader leitor;
  // Bytes are passed as they are when an encoding is declared or when they are valid UTF-8; only
  // undeclared, non-UTF-8 input is decoded from code page 1252 first.
  if (!declaraCodificacao(xml) && !utf8Valido(xml))
    leitor.addData(deCp1252(xml));
  else
    leitor.addData(xml);

  DataPacket lido;
  bool raiz = false;
  while (!leitor.atEnd()) {
    // Only start elements matter; METADATA, FIELDS, PARAMS and ROWDATA are passed over, so a FIELD
    // or ROW counts wherever it sits below the root.
    if (leitor.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto nome = leitor.name();
    if (!raiz) {
      if (nome != QLatin1String("DATAPACKET")) {
        falha(erro, QStringLiteral("o elemento raiz não é DATAPACKET"));
        return false;
      }
      raiz = true;
    } else if (nome == QLatin1String("FIELD")) {
      const auto a = leitor.attributes();
      DataPacketField campo;
      campo.nome = a.value(QLatin1String("attrname")).toString();
      // A FIELD without fieldtype gets an empty tipo, replacing the struct's default; a missing or
      // non-numeric WIDTH gives 0.
      campo.tipo = a.value(QLatin1String("fieldtype")).toString();
      campo.largura = a.value(QLatin1String("WIDTH")).toInt();
      lido.campos.append(campo);
    } else if (nome == QLatin1String("ROW")) {
      DataPacketRow linha;
      // An attribute written empty is an empty text, kept apart from a
      // column with no attribute (no value): never a null string.
      for (const QXmlStreamAttribute &at : leitor.attributes())
        linha.insert(at.name().toString(), presentText(at.value().toString()));
      lido.linhas.append(linha);
    }
  }
  // On any failure lido is dropped, so pacote is assigned only after a complete, error-free read.
  if (leitor.hasError()) {
    falha(erro, QStringLiteral("XML inválido na linha %1: %2")
                    .arg(leitor.lineNumber())
                    .arg(leitor.errorString()));
    return false;
  }
  if (!raiz) {
    falha(erro, QStringLiteral("arquivo vazio"));
    return false;
  }
  *pacote = std::move(lido);
  return true;
}

bool readDataPacket(const QString &arquivo, DataPacket *pacote, QString *erro) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    falha(erro, QStringLiteral("não foi possível abrir %1: %2").arg(arquivo, f.errorString()));
    return false;
  }
  return parseDataPacket(f.readAll(), pacote, erro);
}

QByteArray serializeDataPacket(const DataPacket &pacote) {
  // The declaration names no encoding, and the text is written as UTF-8 by toUtf8, which is what a
  // reader assumes without one.
  QString s = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>  "
                             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
  for (const DataPacketField &c : pacote.campos) {
    s += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"%2\"")
             .arg(escapa(c.nome), escapa(c.tipo));
    if (c.largura > 0)
      s += QStringLiteral(" WIDTH=\"%1\"").arg(c.largura);
    s += QStringLiteral("/>");
  }
  s += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>");
  for (const DataPacketRow &linha : pacote.linhas) {
    s += QStringLiteral("<ROW");
    // Columns in their declared order; values of undeclared columns follow.
    for (const DataPacketField &c : pacote.campos) {
      const auto it = linha.constFind(c.nome);
      if (it != linha.constEnd())
        s += QStringLiteral(" %1=\"%2\"").arg(c.nome, escapa(*it));
    }
    // QMap walks its keys in sorted order, so undeclared columns follow in name order.
    for (auto it = linha.constBegin(); it != linha.constEnd(); ++it)
      if (pacote.indiceCampo(it.key()) < 0)
        s += QStringLiteral(" %1=\"%2\"").arg(it.key(), escapa(it.value()));
    s += QStringLiteral("/>");
  }
  s += QStringLiteral("</ROWDATA></DATAPACKET>\r\n");
  return s.toUtf8();
}

bool writeDataPacket(const QString &arquivo, const DataPacket &pacote, QString *erro) {
  // Names found only in rows are checked too, since they also become attributes. Only the first
  // reason is kept, and which undeclared name comes first follows QSet's unspecified order.
  QString motivo = invalidFieldNames(pacote.campos);
  // Values of columns that the packet does not declare are written too.
  QSet<QString> declarados, outros;
  for (const DataPacketField &c : pacote.campos)
    declarados.insert(c.nome);
  for (const DataPacketRow &linha : pacote.linhas)
    for (auto it = linha.constBegin(); it != linha.constEnd(); ++it)
      if (!declarados.contains(it.key()))
        outros.insert(it.key());
  for (const QString &nome : std::as_const(outros))
    if (motivo.isEmpty())
      motivo = nomeInvalido(nome);
  // When any name fails, nothing is written; otherwise writeFileWhole sets erro itself when it
  // fails.
  if (!motivo.isEmpty()) {
    falha(erro, QStringLiteral("O arquivo %1 não foi gravado: %2").arg(arquivo, motivo));
    return false;
  }
  return writeFileWhole(arquivo, serializeDataPacket(pacote), erro);
}

} // namespace tcerj
