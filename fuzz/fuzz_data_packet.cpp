// XML data packets. Reading any bytes is safe, and a packet read can be written
// and read back unchanged; a packet built from any names and values is either
// refused by the writer or written as a file its reader takes back, with only
// the characters XML cannot carry replaced.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>
#include <algorithm>

#include "data/data_packet.h"

using namespace tcerj;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_data_packet: %s\n", porque);
  std::abort();
}

QString texto(FuzzedDataProvider &d, size_t maximo) {
  const std::string s = d.ConsumeRandomLengthString(maximo);
  if (d.ConsumeBool())
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
  return QString(reinterpret_cast<const QChar *>(s.data()), qsizetype(s.size() / 2));
}

// Every name the writer would put in the file, declared or not.
bool nomesGravaveis(const DataPacket &p) {
  QList<DataPacketField> nomes = p.campos;
  for (const DataPacketRow &r : p.linhas)
    for (auto it = r.constBegin(); it != r.constEnd(); ++it)
      if (p.indiceCampo(it.key()) < 0 && std::none_of(nomes.cbegin(), nomes.cend(), [&](const DataPacketField &c) {
            return c.nome == it.key();
          }))
        nomes.append({it.key(), QStringLiteral("string"), 0});
  return invalidFieldNames(nomes).isEmpty();
}

// The packet as its file holds it: texts made safe, no width below 1.
DataPacket comoGravado(DataPacket p) {
  for (DataPacketField &c : p.campos) {
    c.tipo = xmlSafeText(c.tipo);
    c.largura = c.largura > 0 ? c.largura : 0;
  }
  for (DataPacketRow &r : p.linhas)
    for (auto it = r.begin(); it != r.end(); ++it)
      *it = xmlSafeText(*it);
  return p;
}

bool iguais(const DataPacket &a, const DataPacket &b) {
  if (a.campos.size() != b.campos.size() || a.linhas != b.linhas)
    return false;
  for (qsizetype i = 0; i < a.campos.size(); ++i)
    if (a.campos[i].nome != b.campos[i].nome || a.campos[i].tipo != b.campos[i].tipo
        || a.campos[i].largura != b.campos[i].largura)
      return false;
  return true;
}

void idaEVolta(const DataPacket &p) {
  if (!nomesGravaveis(p))
    return; // writeDataPacket refuses it
  const QByteArray xml = serializeDataPacket(p);
  DataPacket lido;
  QString erro;
  if (!parseDataPacket(xml, &lido, &erro)) {
    std::fprintf(stderr, "%s\n%s\n", qPrintable(erro), xml.constData());
    falha("the reader rejects what the writer wrote");
  }
  if (!iguais(lido, comoGravado(p)))
    falha("the packet did not come back as written");
  if (serializeDataPacket(lido) != xml)
    falha("writing is not stable");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  if (tamanho == 0)
    return 0;
  if (dados[0] & 1) {
    // Any bytes as a file.
    DataPacket p;
    if (parseDataPacket(QByteArray(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1)), &p))
      idaEVolta(p);
    return 0;
  }
  // A packet built from any names and values.
  FuzzedDataProvider d(dados + 1, tamanho - 1);
  DataPacket p;
  const int colunas = d.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < colunas; ++i) {
    DataPacketField c;
    c.nome = d.ConsumeBool() ? QStringLiteral("C%1").arg(i) : texto(d, 12);
    c.tipo = d.ConsumeBool() ? QStringLiteral("string") : texto(d, 8);
    c.largura = d.ConsumeIntegralInRange(-2, 300);
    p.campos.append(c);
  }
  const int linhas = d.ConsumeIntegralInRange(0, 4);
  for (int l = 0; l < linhas; ++l) {
    DataPacketRow r;
    for (const DataPacketField &c : std::as_const(p.campos))
      if (d.ConsumeBool())
        r.insert(c.nome, texto(d, 40));
    if (d.ConsumeIntegralInRange(0, 7) == 0)
      r.insert(texto(d, 8), texto(d, 20)); // a column the packet does not declare
    p.linhas.append(r);
  }
  idaEVolta(p);
  return 0;
}
