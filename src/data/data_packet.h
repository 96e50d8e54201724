#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace tcerj {

// The XML data packet: the table file format of the court parameter tables,
// the error log and the program's working files.
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=".." fieldtype="string" WIDTH="20"/>..
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW COL="value" .../>..</ROWDATA></DATAPACKET>

struct DataPacketField {
  QString nome;                          // attrname
  QString tipo = QStringLiteral("string"); // fieldtype: "string", "i4", ...
  int largura = 0;                       // WIDTH of a text column; 0 writes none
};

// One row: column name -> value. A column with no value (the database's NULL)
// is absent from the map and has no attribute in the file; an empty text is
// present, as a non-null empty string, and is written as an empty attribute.
using DataPacketRow = QMap<QString, QString>;

// A value that a row holds: the same text, but never a null string, so that
// an empty text is not taken for "no value" where a null string means that
// (MemTable::alteraLinha).
QString presentText(QString texto);

struct DataPacket {
  QList<DataPacketField> campos;
  QList<DataPacketRow> linhas;

  int indiceCampo(const QString &nome) const; // -1 when absent (exact name)
};

// Reads a packet. Accepts the declaration with or without encoding, every
// character and entity reference, and files saved in code page 1252 without
// an encoding declaration. Returns false with a reason on malformed input.
bool parseDataPacket(const QByteArray &xml, DataPacket *pacote, QString *erro = nullptr);
bool readDataPacket(const QString &arquivo, DataPacket *pacote, QString *erro = nullptr);

// Column names must be XML names that the reader gives back as written: a
// letter or "_" first, then letters, digits, ".", "-" or "_"; no ":" and no
// "xml" prefix (XML keeps both for itself); no name twice. Returns why a list
// of columns cannot be written (empty when it can). Checked when a table is
// defined and again before any packet is written.
QString invalidFieldNames(const QList<DataPacketField> &campos);

// Characters that XML 1.0 cannot carry, not even as a reference (control
// characters other than tab, CR and LF, lone surrogates, U+FFFE and U+FFFF),
// replaced by "?", as the court files do with what code page 1252 cannot hold.
QString xmlSafeText(const QString &texto);

// Writes the declaration without encoding (the text is UTF-8), and in
// attribute values the escapes &lt; &gt; &amp; &apos; &quot; &#013; &#010;
// &#009; &#092;; every text passes through xmlSafeText. The packet must have
// valid column names (writeDataPacket refuses it otherwise).
QByteArray serializeDataPacket(const DataPacket &pacote);
// The file is replaced whole or left as it was; `erro` says why in Portuguese.
bool writeDataPacket(const QString &arquivo, const DataPacket &pacote, QString *erro = nullptr);

} // namespace tcerj
