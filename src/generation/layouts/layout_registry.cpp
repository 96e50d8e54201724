#include <QHash>

#include "generation/generation_run.h"
#include "generation/layouts/layouts.h"

namespace tcerj {
namespace {

// The order in which the court's files are written, by file name.
const char *const kOrdem[] = {
    "AdCont.txt",     "AdConv.txt",      "AltOrc.txt",   "APrevRec.txt", "Bilhete.txt",
    "Concilia.txt",   "ContaCont.txt",   "Contrato.txt", "Convenio.txt", "ConvLict.txt",
    "Cotacao.txt",    "Diaria.txt",      "Dotacao.txt",  "Empenho.txt",  "EspDesp.txt",
    "EspRec.txt",     "EstorEmp.txt",    "Fiscal.txt",   "FolhaPgt.txt", "Fonte.txt",
    "ItemLic.txt",    "LiqEmp.txt",      "MovConta.txt", "NotaFiscal.txt", "Obra.txt",
    "ObraContrato.txt", "ObraFis.txt",   "ObraMed.txt",  "Orgao.txt",    "PagEmp.txt",
    "PartConv.txt",   "PartLic.txt",     "PrevRec.txt",  "Processo.txt", "Licitaca.txt",
    "Programappa.txt", "Programa.txt",   "ProjAtv.txt",  "PubLic.txt",   "RecLanc.txt",
    "Regulariza.txt", "Retencao.txt",    "UnidOrca.txt", "Restosap.txt",
};

QList<Layout> montaOrdem() {
  QHash<QString, Layout> construidos;
  for (const auto &grupo : {layouts_01_13(), layouts_15_21(), layouts_42_48()})
    for (const Layout &l : grupo)
      construidos.insert(l.arquivo, l);
  QList<Layout> ordem;
  for (const char *arquivo : kOrdem) {
    const auto it = construidos.constFind(QString::fromLatin1(arquivo));
    if (it != construidos.constEnd())
      ordem.append(*it);
  }
  Q_ASSERT(ordem.size() == construidos.size());
  return ordem;
}

} // namespace

const QList<Layout> &layoutsDaGeracao() {
  static const QList<Layout> ordem = montaOrdem();
  return ordem;
}

} // namespace tcerj
