/*
 * Describes the seven signers that the small windows keep in section DUVUD and turns them into
 * register rows or writes them back. Each signer is a function-local static SignatarioIni, built
 * on its first call and shared by reference after that. signatariosIni copies them into one static
 * list in import order, and chavesSignatarios flattens their keys. leSignatario reads one signer
 * either from the file's raw bytes or from an IniFile. responsaveisDoIni makes one row per named
 * signer, and gravaSignatarios writes the keys of the given signers in a single writeStrings call.
 */
#include "responsible/signer_keys.h"

#include <QPair>

#include "formatting/general_functions.h"
#include "platform/ini_file.h"

namespace tcerj {

// Gives the name key first, then the post key only when the signer has one, then the registration
// key. The patrimony signers give two keys and the others give three.
QStringList SignatarioIni::chaves() const {
  QStringList r{chaveNome};
  if (!chaveCargo.isEmpty())
    r << chaveCargo;
  r << chaveMatricula;
  return r;
}

namespace signatarios {

// The fields follow the struct's order: name key, post key, registration key, TIPO_RESP,
// TIPO_RELAT.
const SignatarioIni &contador() {
  static const SignatarioIni s{QStringLiteral("CONT_RESP"), QStringLiteral("CONT_CARGO"),
                               QStringLiteral("CONT_MATRI"), QStringLiteral("CONTADOR"),
                               QStringLiteral("ELABORADO")};
  return s;
}
const SignatarioIni &tesoureiro() {
  static const SignatarioIni s{QStringLiteral("TESO_NOMECONF"), QStringLiteral("TESO_CARGOCONF"),
                               QStringLiteral("TESO_MATRICONF"), QStringLiteral("TESOUREIRO"),
                               QStringLiteral("CONFERIDO")};
  return s;
}
const SignatarioIni &almoxarifado() {
  static const SignatarioIni s{QStringLiteral("ALMOX_RESP"), QStringLiteral("ALMOX_CARGO"),
                               QStringLiteral("ALMOX_MATRI"), QStringLiteral("RESP. PELOS BENS ALMOXARIFADO"),
                               QStringLiteral("ELABORADO")};
  return s;
}
const SignatarioIni &conferenciaAlmox() {
  static const SignatarioIni s{QStringLiteral("ALMOX_NOMEVISTO"), QStringLiteral("ALMOX_CARGOVISTO"),
                               QStringLiteral("ALMOX_MATRIVISTO"), QStringLiteral("COORD. GERAL ALMOXARIFADO"),
                               QStringLiteral("CONFERIDO")};
  return s;
}
const SignatarioIni &vistoAlmox() {
  static const SignatarioIni s{QStringLiteral("ALMOX_NOMECONF"), QStringLiteral("ALMOX_CARGOCONF"),
                               QStringLiteral("ALMOX_MATRICONF"), QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO"),
                               QStringLiteral("VISTO")};
  return s;
}
const SignatarioIni &elaboradorPatrimonio() {
  // The empty QString is the missing post key. chaves() and gravaSignatarios skip it, and
  // leSignatario reads it as an empty cargo.
  static const SignatarioIni s{QStringLiteral("ELABORADOR"), QString(), QStringLiteral("ELE_MAT"),
                               QStringLiteral("RESPONSÁVEL PELOS BENS"), QStringLiteral("ELABORADO")};
  return s;
}
const SignatarioIni &conferidorPatrimonio() {
  static const SignatarioIni s{QStringLiteral("CONFERIDOR"), QString(), QStringLiteral("CON_MAT"),
                               QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"), QStringLiteral("CONFERIDO")};
  return s;
}

} // namespace signatarios

const QList<SignatarioIni> &signatariosIni() {
  using namespace signatarios;
  // The list holds copies of the seven statics and lives until exit. The pointers that
  // responsaveisDoIni puts in `origens` point into this list.
  static const QList<SignatarioIni> lista = {contador(),   tesoureiro(),           almoxarifado(),
                                             conferenciaAlmox(), vistoAlmox(), elaboradorPatrimonio(),
                                             conferidorPatrimonio()};
  return lista;
}

// Gives 3+3+3+3+3+2+2 = 19 keys, grouped signer by signer in import order.
QStringList chavesSignatarios() {
  QStringList r;
  for (const SignatarioIni &s : signatariosIni())
    r << s.chaves();
  return r;
}

DadosSignatario leSignatario(const QByteArray &conteudo, const SignatarioIni &s) {
  // An empty key yields empty text without a lookup, so a signer with no post key gets an empty
  // cargo.
  const auto le = [&](const QString &chave) {
    return chave.isEmpty() ? QString() : IniFile::lookup(conteudo, kSecaoSignatarios, chave);
  };
  return {le(s.chaveNome), le(s.chaveCargo), le(s.chaveMatricula)};
}

DadosSignatario leSignatario(const IniFile &ini, const SignatarioIni &s) {
  const auto le = [&](const QString &chave) {
    return chave.isEmpty() ? QString() : ini.readString(kSecaoSignatarios, chave);
  };
  return {le(s.chaveNome), le(s.chaveCargo), le(s.chaveMatricula)};
}

QList<DataPacketRow> responsaveisDoIni(const QByteArray &conteudo, QList<const SignatarioIni *> *origens) {
  QList<DataPacketRow> linhas;
  for (const SignatarioIni &s : signatariosIni()) {
    const DadosSignatario d = leSignatario(conteudo, s);
    // A signer whose name is blank adds no row, even when its post or registration is filled.
    if (EM_BRANCO(d.nome))
      continue;
    DataPacketRow linha;
    linha.insert(QStringLiteral("NOME"), d.nome);
    linha.insert(QStringLiteral("CARGO"), d.cargo);
    linha.insert(QStringLiteral("MATRICULA"), d.matricula);
    linha.insert(QStringLiteral("TIPO_RESP"), s.tipoResp);
    linha.insert(QStringLiteral("TIPO_RELAT"), s.tipoRelat);
    linhas << linha;
    // Gets one entry per row appended, so origens[i] is the signer of linhas[i].
    if (origens)
      origens->append(&s);
  }
  return linhas;
}

bool gravaSignatarios(const IniFile &ini, const QList<QPair<SignatarioIni, DadosSignatario>> &signatarios,
                      QString *erro) {
  QList<QPair<QString, QString>> valores;
  // Collects every key of every signer first, so the file is replaced once. No key with an empty
  // name is written for the patrimony signers' missing post.
  for (const auto &[s, d] : signatarios) {
    valores.append({s.chaveNome, d.nome});
    if (!s.chaveCargo.isEmpty())
      valores.append({s.chaveCargo, d.cargo});
    valores.append({s.chaveMatricula, d.matricula});
  }
  return ini.writeStrings(kSecaoSignatarios, valores, erro);
}

} // namespace tcerj
