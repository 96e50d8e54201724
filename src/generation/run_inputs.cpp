// The run's inputs: what the front ends turn typed text into, their checks,
// TCERJPARAM.INI, and the state every layout sees from them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "generation/generation_run.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "shell/configuration.h"

namespace tcerj {

// Shown with a warning icon when the managing unit code is blank, pointing the clerk to the menu
// where the entity's units are related to the SIGFIS codes.
const QString kAvisoUnidadeGestora = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\n"
    "Estão Corretos e de Acordo Com os Códigos do S I G F I S!\n\n"
    "Para isso Utilize o Menu:\n"
    "   >Relacionamento das Tabelas\n"
    "   >    >Relacionamento das Entidades Contábeis (KVOR - SIGFIS)");

namespace {

// Section that gravaParametros writes and leParametros reads; both must use the same section and
// key names, or saved inputs come back empty.
const QString kSecao = QStringLiteral("PCERJ");

// The missing table is named to the clerk by its description, e.g. "FONTE DE RECURSO", not by its
// XML file name.
QString mensagemTabela(const QString &tabela) {
  return QStringLiteral("Não Foi Localizado o Arquivo de Parâmetros \"%1\"!\n"
                        "Faça uma Atualização do Módulo \"Definições de Tabelas\", antes de Continuar!")
      .arg(tabela);
}

// A failed check carries the control to return to, the message and its icon, which is Information
// unless one is given.
VerificacaoEntradas falha(ControleEntrada c, const QString &m,
                          MessageIcon i = MessageIcon::Information) {
  return {false, c, m, i};
}

} // namespace

// Gives the text stored under PERIODO, e.g. 3 gives "03 - " followed by NOME_MES("03"), or just
// "03 - " when that has no value; a month outside 1..12 gives an empty string.
QString textoDoPeriodo(int mes) {
  if (mes < 1 || mes > 12)
    return {};
  const QString mm = PREENCHE_ZEROS(QString::number(mes), 2);
  return mm + QStringLiteral(" - ") + NOME_MES(mm).value_or(QString());
}

// Reads back what textoDoPeriodo writes: only the first two characters count, so "03 - ..." gives
// 3; text that does not parse, or a month out of range, gives 0, which verifica rejects as no
// month chosen.
int mesDoPeriodo(const QString &texto) {
  bool ok = false;
  const int mes = texto.left(2).toInt(&ok);
  return ok && mes >= 1 && mes <= 12 ? mes : 0;
}

// The entity code reaches SQL as an integer; anything else is no entity.
std::optional<int> codigoEmpresa(const QString &texto) {
  // Surrounding blanks are ignored, so " 12 " gives 12, while "" or "12a" gives nullopt.
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<QDate> dataDigitada(const QString &texto) {
  // The masked edit reads "//" (or its blanks) when nothing was typed: that is no date.
  QString resto = texto;
  // Slashes and underscores are removed only to test for emptiness; the untouched text is what
  // gets parsed.
  resto.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
  if (resto.trimmed().isEmpty())
    return std::nullopt;
  // A partly typed or impossible date comes back as an invalid QDate rather than nullopt, so
  // verifica can tell "typed wrong" from "not typed".
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

namespace {

// No date writes empty text, which dataDigitada turns back into nullopt.
QString textoDaData(const std::optional<QDate> &d) {
  return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

bool GenerationRun::gravaParametros(const EntradasGeracao &e, QString *erro) {
  const QList<std::pair<QString, QString>> valores = {
      {QStringLiteral("NOME"), e.nome},
      {QStringLiteral("CPF"), e.cpf},
      {QStringLiteral("DATA"), textoDaData(e.inicioMandato)},
      {QStringLiteral("TIPO"), e.ato},
      {QStringLiteral("CAMINHO"), e.caminho},
      {QStringLiteral("UNIDADE"), e.unidade},
      {QStringLiteral("COD_ENT"), e.empresa ? QString::number(*e.empresa) : QString()},
      {QStringLiteral("NOME_ENT"), e.nomeEmpresa},
      {QStringLiteral("PERIODO"), textoDoPeriodo(e.mes)}};
  // All nine keys are written in one call; its result and any reason in `erro` are returned as
  // they are.
  return IniFile(arquivoParametros()).writeStrings(kSecao, valores, erro);
}

// Each key goes through the same parser as typed text, so saved values are checked again by
// verifica; ignorarContas is not read and keeps its default.
EntradasGeracao GenerationRun::leParametros() {
  const IniFile ini(arquivoParametros());
  auto le = [&](const char *chave) { return ini.readString(kSecao, QString::fromLatin1(chave)); };
  EntradasGeracao e;
  e.nome = le("NOME");
  e.cpf = le("CPF");
  e.inicioMandato = dataDigitada(le("DATA"));
  e.ato = le("TIPO");
  e.caminho = le("CAMINHO");
  e.unidade = le("UNIDADE");
  e.empresa = codigoEmpresa(le("COD_ENT"));
  e.nomeEmpresa = le("NOME_ENT");
  e.mes = mesDoPeriodo(le("PERIODO"));
  return e;
}

// Precondition: mes is within 1..12, as verifica ensures; otherwise dtIni and dtFim are invalid
// dates. A missing entity becomes 0.
ContextoGeracao contextoDe(const QSqlDatabase &db, const EntradasGeracao &e, int mexer) {
  ContextoGeracao ctx;
  ctx.db = db;
  ctx.empresa = e.empresa.value_or(0);
  ctx.unidade = e.unidade;
  ctx.mes = e.mes;
  ctx.ano = mexer;
  ctx.mexer = mexer;
  ctx.dtIni = QDate(mexer, ctx.mes, 1);
  ctx.dtFim = QDate(mexer, ctx.mes, ULTIMO_DIA(ctx.mes, mexer));
  ctx.sDtIni = sDtIniDe(ctx.mes, mexer);
  ctx.sDtFim = sDtFimDe(ctx.mes, mexer);
  ctx.cpf = e.cpf;
  ctx.dataInicio = textoDaData(e.inicioMandato);
  ctx.ignorarContas = e.ignorarContas;
  return ctx;
}

// The checks run in a fixed order and return only the first failure; an all-default result means
// every check passed.
VerificacaoEntradas GenerationRun::verifica(const EntradasGeracao &e) const {
  if (e.mes < 1 || e.mes > 12)
    return falha(ControleEntrada::Mes, QStringLiteral("Escolha o Mês de Referência!"));
  if (e.nome.trimmed().isEmpty())
    return falha(ControleEntrada::Nome,
                 QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!"));
  if (e.cpf.trimmed().isEmpty())
    return falha(ControleEntrada::Cpf,
                 QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!"));
  // The court receives the digits: anything but 11 digits with optional
  // points and hyphen would write a wrong document.
  static const QRegularExpression kCpf(QStringLiteral("^\\d{3}\\.?\\d{3}\\.?\\d{3}-?\\d{2}$"));
  // "123.456.789-09" and "12345678909" match; "123-456-789-09" does not.
  if (!kCpf.match(e.cpf.trimmed()).hasMatch())
    return falha(ControleEntrada::Cpf,
                 QStringLiteral("CPF do Responsável Inválido!\nInforme os 11 dígitos do CPF (pontos e hífen são opcionais)."));
  // Only a typed date is checked; a date left blank passes.
  if (e.inicioMandato && !e.inicioMandato->isValid())
    return falha(ControleEntrada::DataInicio,
                 QStringLiteral("Data Inválida!\n\nData de Início do Mandato: informe uma data existente no formato "
                                "DD/MM/AAAA."));
  const QString pasta = caminhoHost(e.caminho);
  // One level is created; the folder text is used as typed.
  if (pasta.isEmpty() || (!QFileInfo(pasta).isDir() && !(QDir().mkdir(pasta) && QFileInfo(pasta).isDir())))
    return falha(ControleEntrada::Caminho, QStringLiteral("Caminho Inválido!"));
  const std::optional<int> empresa = e.empresa;
  if (!empresa)
    return falha(ControleEntrada::Empresa, QStringLiteral("Escolha uma Entidade Contábil!"));
  // With no open connection the entity's existence is not checked; query errors come back with an
  // Error icon.
  if (m_db.isOpen()) {
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?")))
      return falha(ControleEntrada::Empresa, q.lastError().text(), MessageIcon::Error);
    q.addBindValue(*empresa);
    if (!q.exec())
      return falha(ControleEntrada::Empresa, q.lastError().text(), MessageIcon::Error);
    if (!q.next())
      return falha(ControleEntrada::Empresa,
                   QStringLiteral("A Entidade Contábil %1 Não Existe no Cadastro de Entidades!\n"
                                  "Escolha uma Entidade Contábil!").arg(*empresa));
  }
  if (e.unidade.trimmed().isEmpty())
    return falha(ControleEntrada::Unidade, kAvisoUnidadeGestora, MessageIcon::Warning);
  static const QRegularExpression kUnidade(QStringLiteral("^\\d{1,4}$"));
  // "12" and "0012" pass; "12345" and "1a" fail.
  if (!kUnidade.match(e.unidade.trimmed()).hasMatch())
    return falha(ControleEntrada::Unidade,
                 QStringLiteral("Código da Unidade Gestora Inválido!\nInforme o código do SIGFIS, de 1 a 4 dígitos."));
  const QString td = pastaHost(QStringLiteral("TD"));
  const std::pair<const char *, QString> tabelas[] = {
      {"FONTE_RECURSO_RJ.XML", QStringLiteral("FONTE DE RECURSO")},
      {"ESP_DESPESA_RJ.XML", QStringLiteral("ESPECIFICAÇÃO DA DESPESA")},
      {"ESP_RECEITA_RJ.XML", QStringLiteral("ESPECIFICAÇÃO DA RECEITA")},
      {"PLANO_CONTAS_RJ.XML", QStringLiteral("ELENCO DE CONTA CONTÁBIL")}};
  // The four tables are checked in this order, and only the first one missing is reported.
  for (const auto &[arquivo, nome] : tabelas)
    if (!QFile::exists(td + QString::fromLatin1(arquivo)))
      return falha(ControleEntrada::Tabelas, mensagemTabela(nome));
  return {};
}

} // namespace tcerj
