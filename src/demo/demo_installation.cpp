#include "demo/demo_installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "demo/court_tables_demo.h"
#include "demo/demo_data.h"
#include "demo/word_models_demo.h"
#include "platform/cp1252.h"
#include "platform/database_builder.h"
#include "platform/file_write.h"

namespace tcerj::demo {
namespace {

QString absoluta(const QString &pasta) {
  return QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
}

bool gravaArquivo(const QString &caminho, const QByteArray &conteudo, QString *motivo) {
  return writeFileWhole(caminho, conteudo, motivo);
}

// The indexes were made on empty tables, so the optimizer would still take
// every key for unique and pick poor plans (a per-line look-up of the
// payments file walking the whole month). A restored accounting database
// has its statistics; recompute them here the same way.
bool atualizaEstatisticas(QSqlDatabase db, QString *motivo) {
  QSqlQuery q(db);
  if (q.exec(QStringLiteral(
          "EXECUTE BLOCK AS DECLARE VARIABLE N CHAR(63); BEGIN "
          "FOR SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
          "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || TRIM(N) || '\"'; END")))
    return true;
  if (motivo)
    *motivo = QStringLiteral("não foi possível atualizar as estatísticas dos índices: ") + q.lastError().text();
  return false;
}

bool preencheBanco(const QString &arquivo, int escala, ResumoDemo *resumo, QString *motivo) {
  const QString conexao = QStringLiteral("tcerj-demo-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conexao);
    db.setDatabaseName(arquivo);
    db.setUserName(QStringLiteral("FSCKVOR8"));
    db.setPassword(QStringLiteral("wumb"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
      if (motivo)
        *motivo = QStringLiteral("não foi possível abrir o banco de demonstração: ") + db.lastError().text();
    } else {
      ok = preencheBancoDemo(db, escala, &resumo->linhas, motivo) && atualizaEstatisticas(db, motivo);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(conexao);
  return ok;
}

} // namespace

QByteArray textoKvorIni(const QString &pastaAbsoluta) {
  QString raiz = pastaAbsoluta;
  if (!raiz.endsWith(QLatin1Char('/')))
    raiz += QLatin1Char('/');
  const QStringList linhas = {
      QStringLiteral("[KVOR]"),
      QStringLiteral("ANO=2010"),
      QStringLiteral("Ano=2010"),
      QStringLiteral("TERMINAL_SERVICES=N"),
      QStringLiteral("Servidor="),
      QStringLiteral("Caminho_Base_Dados=") + raiz + QStringLiteral("KVOR_8/"),
      QString(),
      // The signers that the patrimony, stock and bank reconciliation reports
      // print: the same persons as in the register. Opening the register
      // removes these keys and adds only the treasurer, whose role here
      // ("TESOUREIRO") the register does not hold yet; the others are
      // registered in the same role already.
      QStringLiteral("[DUVUD]"),
      QStringLiteral("CONT_RESP=Márcia Guimarães d'Ávila"),
      QStringLiteral("CONT_CARGO=Contadora"),
      QStringLiteral("CONT_MATRI=10.234-5"),
      QStringLiteral("TESO_NOMECONF=Rosângela Pires de Araújo"),
      QStringLiteral("TESO_CARGOCONF=Tesoureira"),
      QStringLiteral("TESO_MATRICONF=10.311-0"),
      QStringLiteral("ALMOX_RESP=Sebastião Lírio dos Anjos"),
      QStringLiteral("ALMOX_CARGO=Chefe do Almoxarifado"),
      QStringLiteral("ALMOX_MATRI=10.502-3"),
      // The stores window's conference page keeps the ALMOX_*VISTO keys and
      // its approval page the ALMOX_*CONF keys (model 20 prints them so).
      QStringLiteral("ALMOX_NOMEVISTO=Conceição Aparecida Mendes"),
      QStringLiteral("ALMOX_CARGOVISTO=Coordenadora de Almoxarifado"),
      QStringLiteral("ALMOX_MATRIVISTO=10.611-2"),
      QStringLiteral("ALMOX_NOMECONF=Hélio Cardoso Valadares"),
      QStringLiteral("ALMOX_CARGOCONF=Secretário de Administração"),
      QStringLiteral("ALMOX_MATRICONF=10.020-8"),
      QStringLiteral("ELABORADOR=Benedita O'Connor da Silva"),
      QStringLiteral("ELE_MAT=10.744-6"),
      QStringLiteral("CONFERIDOR=Raul Pompéia Neto"),
      QStringLiteral("CON_MAT=10.801-9"),
  };
  return paraCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString recusaDestino(const QString &destino, bool substituir) {
  if (destino.trimmed().isEmpty())
    return QStringLiteral("informe a pasta de destino (--destino PASTA)");
  const QString pasta = absoluta(destino);
  // The folder rules cut the database root at the first "KVOR_8" they find;
  // one earlier in the path would send the program elsewhere.
  if (pasta.contains(QStringLiteral("KVOR_8"), Qt::CaseInsensitive))
    return QStringLiteral("a pasta de destino %1 contém \"KVOR_8\" no caminho, o que desviaria a pasta de tabelas "
                          "(TABDEF) da instalação; escolha outra pasta")
        .arg(pasta);
  const QFileInfo info(pasta);
  if (info.exists() && !info.isDir())
    return QStringLiteral("%1 já existe e não é uma pasta").arg(pasta);
  if (info.isDir() && !QDir(pasta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
      && !substituir)
    return QStringLiteral("a pasta de destino %1 já existe e não está vazia; use --substituir para substituí-la "
                          "(todo o seu conteúdo será apagado)")
        .arg(pasta);
  if (pasta == QDir::rootPath() || pasta == absoluta(QDir::homePath()))
    return QStringLiteral("a pasta de destino %1 não pode ser substituída").arg(pasta);
  return {};
}

bool criaInstalacaoDemo(const OpcoesDemo &opcoes, ResumoDemo *resumo, QString *motivo,
                        const std::function<void(const QString &)> &progresso) {
  ResumoDemo local;
  ResumoDemo &r = resumo ? *resumo : local;
  auto passo = [&](const QString &texto) {
    if (progresso)
      progresso(texto);
  };
  const QString recusa = recusaDestino(opcoes.destino, opcoes.substituir);
  if (!recusa.isEmpty()) {
    if (motivo)
      *motivo = recusa;
    return false;
  }
  if (opcoes.escala < 1) {
    if (motivo)
      *motivo = QStringLiteral("a escala deve ser um número inteiro maior que zero");
    return false;
  }
  QElapsedTimer total;
  total.start();
  const QString destino = absoluta(opcoes.destino);
  const QFileInfo info(destino);
  const QString pai = info.absolutePath();
  if (!QDir().mkpath(pai)) {
    if (motivo)
      *motivo = QStringLiteral("não foi possível criar a pasta %1").arg(pai);
    return false;
  }
  // The sibling temporary folder: same file system, so the final rename is
  // a single step.
  const QString sufixo = QUuid::createUuid().toString(QUuid::Id128).left(8);
  const QString temporaria = QDir(pai).filePath(QStringLiteral(".%1.construindo-%2").arg(info.fileName(), sufixo));
  auto falha = [&](const QString &texto) {
    QDir(temporaria).removeRecursively();
    if (motivo)
      *motivo = texto;
    return false;
  };
  const QString pastaDados = temporaria + QStringLiteral("/KVOR_8/ARQ2010");
  const QString pastaTabdef = temporaria + QStringLiteral("/KVOR_8/TABDEF");
  const QString pastaRj = pastaTabdef + QStringLiteral("/rj");
  if (!QDir().mkpath(pastaDados) || !QDir().mkpath(pastaRj))
    return falha(QStringLiteral("não foi possível criar as pastas em %1").arg(temporaria));

  passo(QStringLiteral("Criando o banco de dados a partir do esquema..."));
  QElapsedTimer relogio;
  relogio.start();
  const QString banco = pastaDados + QStringLiteral("/KVOR2010.FDB");
  QString erro;
  if (!criaBancoVazio(banco, {QStringLiteral("FSCKVOR8"), QStringLiteral("wumb")}, &erro))
    return falha(QStringLiteral("não foi possível criar o banco de dados: ") + erro);
  r.msEsquema = relogio.restart();

  passo(QStringLiteral("Gravando o exercício de 2010 (escala %1)...").arg(opcoes.escala));
  // The bulk load runs without forced writes; they are back on before the
  // installation is put in place.
  const DatabaseLogin login{QStringLiteral("FSCKVOR8"), QStringLiteral("wumb")};
  if (!defineEscritaForcada(banco, login, false, &erro)
      || !preencheBanco(banco, opcoes.escala, &r, &erro)
      || !defineEscritaForcada(banco, login, true, &erro))
    return falha(QStringLiteral("não foi possível gravar os dados de demonstração: ") + erro);
  r.msDados = relogio.restart();

  passo(QStringLiteral("Gravando as tabelas do tribunal e os modelos Word..."));
  if (!escreveTabelasDoTribunal(pastaTabdef, &erro))
    return falha(erro);
  if (!escreveModelosWord(pastaRj, nomeDoCliente(), &erro))
    return falha(erro);
  // KVOR.INI names the final folder, not the temporary one.
  if (!gravaArquivo(temporaria + QStringLiteral("/KVOR.INI"), textoKvorIni(destino), &erro))
    return falha(erro);

  // Into place: the old installation goes aside first and is removed only
  // after the new one took its name.
  QString antiga;
  if (info.exists()) {
    antiga = QDir(pai).filePath(QStringLiteral(".%1.antiga-%2").arg(info.fileName(), sufixo));
    if (!QDir().rename(destino, antiga))
      return falha(QStringLiteral("não foi possível afastar a pasta existente %1").arg(destino));
  }
  if (!QDir().rename(temporaria, destino)) {
    if (!antiga.isEmpty())
      QDir().rename(antiga, destino);
    return falha(QStringLiteral("não foi possível mover a instalação para %1").arg(destino));
  }
  if (!antiga.isEmpty())
    QDir(antiga).removeRecursively();

  r.destino = destino;
  r.banco = destino + QStringLiteral("/KVOR_8/ARQ2010/KVOR2010.FDB");
  r.msTotal = total.elapsed();
  return true;
}

} // namespace tcerj::demo
