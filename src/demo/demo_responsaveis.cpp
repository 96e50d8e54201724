// The register of signers beyond the town hall's (registered with the
// entities in demo_cadastros.cpp): every entity signs the stock statement
// (model 21), which reads the register for its three signatures.
#include "demo/demo_data.h"
#include "demo/demo_gerador.h"

namespace tcerj::demo::detalhe {

void Gerador::responsaveis() {
  struct Signatario {
    int empresa;
    const char *nome, *cargo, *matricula, *resp, *relat;
  };
  const Signatario signatarios[] = {
      {kCamara, "Wagner Teixeira Lobo", "Encarregado do Almoxarifado", "210-4", "RESP. PELOS BENS ALMOXARIFADO",
       "ELABORADO"},
      {kCamara, "Irene Salgado Paes", "Diretora Administrativa", "205-7", "COORD. GERAL ALMOXARIFADO", "CONFERIDO"},
      {kFundoSaude, "Jurema Batista Coelho", "Almoxarife da Saúde", "30.118-0", "RESP. PELOS BENS ALMOXARIFADO",
       "ELABORADO"},
      {kFundoSaude, "Renato Quintela Amaral", "Coordenador de Suprimentos", "30.090-6", "COORD. GERAL ALMOXARIFADO",
       "CONFERIDO"},
  };
  // Codes apart from those of demo_cadastros.cpp.
  int codigo = 100;
  for (const Signatario &g : signatarios)
    responsaveis_({g.empresa, ++codigo, QString::fromUtf8(g.nome), QString::fromUtf8(g.cargo), cpfFicticio(s_),
                   nomeDoMunicipio(), QStringLiteral("RJ"), dia(1, 1, 2009), QStringLiteral("S"),
                   QString::fromUtf8(g.matricula), QString::fromUtf8(g.resp), QString::fromUtf8(g.relat), nulo,
                   nulo});
}

} // namespace tcerj::demo::detalhe
