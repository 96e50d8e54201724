/*
 * Reads and writes DATAPACKET XML files. parseDataPacket collects the FIELD declarations and ROW
 * attribute maps into a DataPacket, and readDataPacket feeds it a file's bytes.
 * serializeDataPacket produces the text again, and writeDataPacket stores it through QSaveFile.
 * Every entry point reports failure through an optional error string set by falha.
 */
#include "platform/data_packet.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QXmlStreamReader>

#include "platform/cp1252.h"

namespace tcerj {
namespace {

// Only the text before the first "?>" is searched. When "?>" is missing or sits at position 0, the
// input counts as having no declaration.
bool declaraCodificacao(const QByteArray &xml) {
  const qsizetype fim = xml.indexOf("?>");
  return fim > 0 && xml.left(fim).contains("encoding");
}

// The stateless decoder takes the whole buffer in one call, and hasError then reports any invalid
// sequence in it.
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

// Escapes the five XML special characters and turns CR, LF, tab and backslash into numeric
// references. Attribute values then keep their line breaks and tabs, which an XML reader would
// otherwise normalize to spaces.
QString escapa(const QString &valor) {
  QString s;
  s.reserve(valor.size() + 8);
  for (QChar c : valor) {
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

} // namespace

// The match is exact and case-sensitive. The -1 result is how serializeDataPacket finds the
// undeclared columns of a row.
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
  if (!declaraCodificacao(xml) && !utf8Valido(xml))
    leitor.addData(deCp1252(xml));
  else
    leitor.addData(xml);

  DataPacket lido;
  bool raiz = false;
  // Only start elements are handled. METADATA, FIELDS, ROWDATA and any other element are passed
  // over, so FIELD and ROW are taken at any depth below the root.
  while (!leitor.atEnd()) {
    if (leitor.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto nome = leitor.name();
    // The first start element must be DATAPACKET, or parsing stops at once.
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
      campo.tipo = a.value(QLatin1String("fieldtype")).toString();
      // toInt gives 0 when WIDTH is absent or not a number. The serializer then leaves WIDTH out.
      campo.largura = a.value(QLatin1String("WIDTH")).toInt();
      lido.campos.append(campo);
    } else if (nome == QLatin1String("ROW")) {
      // Every attribute of the ROW becomes a column value keyed by its name.
      DataPacketRow linha;
      for (const QXmlStreamAttribute &at : leitor.attributes())
        linha.insert(at.name().toString(), at.value().toString());
      lido.linhas.append(linha);
    }
  }
  if (leitor.hasError()) {
    falha(erro, QStringLiteral("XML inválido na linha %1: %2")
                    .arg(leitor.lineNumber())
                    .arg(leitor.errorString()));
    return false;
  }
  // Reached when the input ended without any start element.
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
  // The output carries no encoding declaration and is encoded as UTF-8, so parseDataPacket reads
  // it back as UTF-8.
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
    // After the declared columns come the columns with no FIELD, in the row's own iteration order.
    for (auto it = linha.constBegin(); it != linha.constEnd(); ++it)
      if (pacote.indiceCampo(it.key()) < 0)
        s += QStringLiteral(" %1=\"%2\"").arg(it.key(), escapa(it.value()));
    s += QStringLiteral("/>");
  }
  s += QStringLiteral("</ROWDATA></DATAPACKET>\r\n");
  return s.toUtf8();
}

bool writeDataPacket(const QString &arquivo, const DataPacket &pacote, QString *erro) {
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) {
    falha(erro, QStringLiteral("não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    return false;
  }
  f.write(serializeDataPacket(pacote));
  // commit moves the temporary file into place. If it fails, including after an error during
  // writing, the existing file is left as it was.
  if (!f.commit()) {
    falha(erro, QStringLiteral("não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    return false;
  }
  return true;
}

} // namespace tcerj
