#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/data_packet.h"

namespace tcerj {

class IniFile;

// The signers that the three small windows keep in section DUVUD of the
// program folder's KVOR.INI, read by the patrimony, stock and bank
// reconciliation reports and moved into RESPONSAVEIS when the register opens.
inline const QString kSecaoSignatarios = QStringLiteral("DUVUD");

// One signer: its keys and the role the register gives it. The patrimony
// signers have no post key.
struct SignatarioIni {
  QString chaveNome;
  QString chaveCargo; // empty: no post key
  QString chaveMatricula;
  QString tipoResp;
  QString tipoRelat;
  QStringList chaves() const;
};

// The seven signers, in the order the register imports them. The stores
// window's conference page edits the ALMOX_*VISTO keys and its approval page
// the ALMOX_*CONF keys (model 20 prints them that way); each group takes the
// role of the page that edits it.
namespace signatarios {
const SignatarioIni &contador();            // CONT_RESP: "CONTADOR", "ELABORADO"
const SignatarioIni &tesoureiro();          // TESO_NOMECONF: "TESOUREIRO", "CONFERIDO"
const SignatarioIni &almoxarifado();        // ALMOX_RESP: "RESP. PELOS BENS ALMOXARIFADO", "ELABORADO"
const SignatarioIni &conferenciaAlmox();    // ALMOX_NOMEVISTO: "COORD. GERAL ALMOXARIFADO", "CONFERIDO"
const SignatarioIni &vistoAlmox();          // ALMOX_NOMECONF: "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"
const SignatarioIni &elaboradorPatrimonio(); // ELABORADOR: "RESPONSÁVEL PELOS BENS", "ELABORADO"
const SignatarioIni &conferidorPatrimonio(); // CONFERIDOR: "COORDENADOR GERAL PATRIMÔNIO", "CONFERIDO"
} // namespace signatarios

const QList<SignatarioIni> &signatariosIni();
// Every key of the seven signers.
QStringList chavesSignatarios();

// What a small window shows and writes for one signer.
struct DadosSignatario {
  QString nome;
  QString cargo;
  QString matricula;
  bool operator==(const DadosSignatario &) const = default;
};

// The signer's keys as the file holds them now (missing keys read empty).
DadosSignatario leSignatario(const IniFile &ini, const SignatarioIni &s);
DadosSignatario leSignatario(const QByteArray &conteudo, const SignatarioIni &s);
// The rows the register's opening adds for the signers named in the file's
// section DUVUD, in the order above: NOME, CARGO and MATRICULA as the keys
// hold them, and the signer's TIPO_RESP and TIPO_RELAT (no EMPRESA). A signer
// whose name is blank is left out.
QList<DataPacketRow> responsaveisDoIni(const QByteArray &conteudo,
                                      QList<const SignatarioIni *> *origens = nullptr);
// Writes the signers' keys in one replacement of the file; every other byte
// stays. False, with the reason, when the file could not be written.
bool gravaSignatarios(const IniFile &ini, const QList<QPair<SignatarioIni, DadosSignatario>> &signatarios,
                      QString *erro = nullptr);

} // namespace tcerj
