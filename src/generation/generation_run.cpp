#include "generation/generation_run.h"

#include <QDate>
#include <algorithm>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>

#include "formatting/field_rules.h"
#include "formatting/general_functions.h"
#include "data/database_error.h"
#include "generation/run_lock.h"
#include "platform/file_write.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/record_writer.h"
#include "relationships/court_tables.h"
#include "shell/configuration.h"

namespace tcerj {

namespace {

// What to do about a court file the disk refused, told from the state of its
// folder (the reason itself comes from the file layer).
QString conselhoDeGravacao(const QString &caminho) {
  const QFileInfo arquivo(caminho);
  const QFileInfo pasta(arquivo.absolutePath());
  const QStorageInfo disco(pasta.absoluteFilePath());
  if (!pasta.isDir())
    return QStringLiteral("A pasta foi apagada ou renomeada, ou o disco ou a rede foi desconectado: verifique a "
                          "pasta de \"Salvo Arquivos em:\" e gere os arquivos novamente.");
  if (arquivo.isDir())
    return QStringLiteral("Renomeie a pasta que tem o nome do arquivo, ou escolha outra pasta de saída, e gere os "
                          "arquivos novamente.");
  if (disco.isValid() && disco.isReadOnly())
    return QStringLiteral("Escolha uma pasta de saída num disco que aceite gravação e gere os arquivos novamente.");
  if (!pasta.isWritable() || (arquivo.exists() && !arquivo.isWritable()))
    return QStringLiteral("Escolha outra pasta de saída, ou peça acesso a ela ao responsável pela rede, e gere os "
                          "arquivos novamente.");
  if (disco.isValid() && disco.bytesAvailable() < 64 * 1024)
    return QStringLiteral("Libere espaço no disco ou escolha outra pasta de saída, e gere os arquivos novamente.");
  return QStringLiteral("Verifique se há espaço no disco e se o arquivo não está aberto em outro programa, e gere "
                        "os arquivos novamente.");
}

// A query that failed because the connection is gone says so; any other
// failure keeps the database's words for whoever supports the installation.
QString falhaDaConsulta(const QSqlDatabase &db, const QString &titulo, const QString &erroDoBanco) {
  bool viva = db.isOpen();
  if (viva) {
    QSqlQuery q(db);
    viva = q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")) && q.next();
  }
  if (!viva)
    return QStringLiteral("A conexão com a base de dados foi perdida durante o arquivo \"%1\" (servidor "
                          "desligado, rede fora do ar ou arquivo da base inacessível).\n\n"
                          "Verifique a rede e o servidor da base de dados, feche e abra o programa, "
                          "e gere os arquivos novamente.")
        .arg(titulo);
  return QStringLiteral("%1: %2\n\nInforme esta mensagem ao suporte do sistema.").arg(titulo, erroDoBanco);
}

// The run reads the month in one transaction of its own: every file sees the
// same state of the database, and the engine does not start, and write to
// disk, a transaction for every query. Nothing is written through it; it ends
// when the run ends, however it ends. Inside a transaction that someone else
// owns, the run uses that one.
class LeituraDaGeracao {
public:
  explicit LeituraDaGeracao(QSqlDatabase db) : m_db(std::move(db)) {
    m_propria = m_db.isOpen() && m_db.transaction();
  }
  ~LeituraDaGeracao() { termina(); }
  // Before a message waits for the user: the transaction is not kept open meanwhile.
  void termina() {
    if (m_propria)
      m_db.rollback(); // nothing to keep: the run only reads
    m_propria = false;
  }
  LeituraDaGeracao(const LeituraDaGeracao &) = delete;
  LeituraDaGeracao &operator=(const LeituraDaGeracao &) = delete;

private:
  QSqlDatabase m_db;
  bool m_propria = false;
};

} // namespace

QString sDtIniDe(int mes, int ano) {
  return QStringLiteral("'01.%1.%2'").arg(PREENCHE_ZEROS(QString::number(mes), 2)).arg(ano);
}

QString sDtFimDe(int mes, int ano) {
  return QStringLiteral("'%1.%2.%3'")
      .arg(ULTIMO_DIA(mes, ano))
      .arg(PREENCHE_ZEROS(QString::number(mes), 2))
      .arg(ano);
}

QString legendaStatus(const QString &status) {
  if (status == QLatin1String("2"))
    return QStringLiteral("Sendo Preenchido");
  if (status == QLatin1String("1"))
    return QStringLiteral("Gerado com Sucesso");
  if (status == QLatin1String("0"))
    return QStringLiteral("Dados incorretos no arquivo");
  if (status == QLatin1String("3"))
    return QStringLiteral("Nenhuma Informação Encontrada");
  return QStringLiteral("Não Gerado");
}

QString tamanhoEmKb(qint64 bytes) {
  // Two decimals at most, no trailing zeros, decimal comma.
  QString s = QString::number(static_cast<double>(bytes) / 1024.0, 'f', 2);
  while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
    s.chop(1);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s + QStringLiteral(" Kb");
}

QString GenerationRun::arquivoParametros() { return pastaHost(QStringLiteral("D")) + QStringLiteral("TCERJPARAM.INI"); }
QString GenerationRun::arquivoLog() { return pastaPrograma() + ErrorLog::kArquivo; }

namespace {

QString comValores(QString sql, const ContextoGeracao &ctx) {
  const auto data = [](const QDate &d) {
    return QStringLiteral("DATE '%1'").arg(d.toString(QStringLiteral("yyyy-MM-dd")));
  };
  const QList<std::pair<QString, QString>> valores = {
      {QStringLiteral("EMPRESA"), QString::number(ctx.empresa)},
      {QStringLiteral("DTINI"), data(ctx.dtIni)},
      {QStringLiteral("DTFIM"), data(ctx.dtFim)},
      {QStringLiteral("ANO"), QString::number(ctx.ano)},
      {QStringLiteral("MES"), QString::number(ctx.mes)}};
  for (const auto &[nome, valor] : valores)
    sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(nome)), valor);
  return sql;
}

} // namespace

QString consultaComValores(const Layout &layout, const ContextoGeracao &ctx, bool descrita) {
  return comValores(descrita && layout.sqlDescrito ? layout.sqlDescrito(ctx) : layout.sql(ctx), ctx);
}

QString consultaPreviaComValores(const Layout &layout, const ContextoGeracao &ctx) {
  return layout.sqlPrevio ? comValores(layout.sqlPrevio(ctx), ctx) : QString();
}

bool abreConsultaDoLayout(QSqlQuery &q, const Layout &layout, const ContextoGeracao &ctx, QString *erro) {
  return abreComParametros(q, layout.sql(ctx), ctx, erro);
}

GenerationRun::GenerationRun(QSqlDatabase db, ErrorLog &log, ObservadorGeracao &observador)
    : m_db(std::move(db)), m_log(log), m_obs(observador) {}

FimGeracao GenerationRun::executa(const EntradasGeracao &e, int mexer) {
  return executa(e, mexer, registroDeLayouts());
}

void GenerationRun::anotaGravacao(const QString &arquivo, bool gravado, const QString &motivo) {
  m_falhasGravacao.erase(std::remove_if(m_falhasGravacao.begin(), m_falhasGravacao.end(),
                                        [&](const auto &f) { return f.first == arquivo; }),
                         m_falhasGravacao.end());
  if (!gravado)
    m_falhasGravacao.append({arquivo, motivo});
  m_naoGravados.clear();
  for (const auto &f : std::as_const(m_falhasGravacao))
    m_naoGravados << f.second;
}

QString GenerationRun::avisoNaoGravados() const {
  if (m_naoGravados.isEmpty())
    return {};
  return QStringLiteral("\n\nATENÇÃO, Não Foi Possível Gravar:\n- ") + m_naoGravados.join(QStringLiteral("\n- "));
}

FimGeracao GenerationRun::executa(const EntradasGeracao &e, int mexer, const QList<Layout> &layouts) {
  QList<EntradaRegistro> passos;
  for (const Layout &l : layouts)
    passos << EntradaRegistro{int(passos.size()) + 1, l.titulo, l.arquivo, l.numero,
                              std::make_shared<const Layout>(l)};
  return executa(e, mexer, passos);
}


// The state of one run between its layouts.
struct GenerationRun::Execucao {
  Execucao(QSqlDatabase db, const EntradasGeracao &entradas, int mexer, ErrorLog &log)
      : e(entradas), leitura(db), contexto(contextoDe(db, entradas, mexer)) {
    contexto->log = &log;
  }
  // The context's prepared look-ups are closed before the read transaction ends.
  void terminaLeitura() {
    contexto.reset();
    leitura.termina();
  }

  const EntradasGeracao &e;
  LeituraDaGeracao leitura;
  std::optional<ContextoGeracao> contexto;
  const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  // The file whose row waits for its final state.
  QString emAndamento;
  QString conselho; // what to do about a court file the disk refused
  bool gravacao = false; // the error that stopped the run is a court file the disk refused
};

FimGeracao GenerationRun::fim(ResultadoGeracao r, MessageIcon icone, const QString &texto,
                              const QString &titulo) const {
  FimGeracao f;
  f.resultado = r;
  f.mensagem = Message{icone, titulo, texto};
  f.naoGerados = m_naoGerados;
  f.naoGravados = m_naoGravados;
  return f;
}

FimGeracao GenerationRun::executa(const EntradasGeracao &e, int mexer, const QList<EntradaRegistro> &passos) {
  m_naoGerados.clear();
  m_falhasGravacao.clear();
  m_naoGravados.clear();
  VerificacaoEntradas verificacao = verifica(e);
  // The period and the layouts that exist only from an exercise on need a
  // real year; an exercise that could not be read arrives here as 0.
  if (verificacao.ok && (mexer < 1 || mexer > 9999))
    verificacao = {false, ControleEntrada::Nenhum,
                   QStringLiteral("O Exercício da Base de Dados (CADCLI.MEXER) Não é um Ano Válido!\n"
                                  "Verifique o Cadastro da Instalação no Sistema de Contabilidade."),
                   MessageIcon::Warning};
  // Every court table is read and checked now, before any file is touched:
  // one that cannot serve stops the run here, never half-way.
  std::optional<TabelasDaGeracao> tabelas;
  if (verificacao.ok) {
    QString motivo;
    tabelas = carregaTabelasDaGeracao(&motivo);
    if (!tabelas)
      verificacao = {false, ControleEntrada::Tabelas,
                     motivo + QStringLiteral("\n\nFaça uma Atualização do Módulo \"Definições de Tabelas\", "
                                             "antes de Continuar!"),
                     MessageIcon::Warning};
  }
  if (!verificacao.ok) {
    FimGeracao f = fim(ResultadoGeracao::EntradaRecusada, verificacao.icone, verificacao.mensagem);
    f.controle = verificacao.controle;
    return f;
  }

  // One run at a time per installation and per output folder: a second one
  // is refused naming who holds them, before it touches anything. A folder
  // that cannot take the lock file (read-only, full) holds no lock: the
  // run's own writes there fail and say so, as they always did.
  QString recusa;
  const std::optional<TravaGeracao> trava = TravaGeracao::adquire(
      {QFileInfo(arquivoParametros()).absolutePath(), QFileInfo(caminhoHost(e.caminho + QStringLiteral("x"))).absolutePath()},
      &recusa, {}, TravaGeracao::SemArquivo::Segue);
  if (!trava)
    return fim(ResultadoGeracao::EntradaRecusada, MessageIcon::Warning, recusa);

  Execucao x(m_db, e, mexer, m_log);
  x.contexto->usaTabelas(tabelas->espDespesa, tabelas->espReceita);
  // A fresh, empty log file for this run. It replaces the previous one whole,
  // or the previous one stays and the end message says so.
  m_log.reset();
  QString falhaGravacao;
  anotaGravacao(arquivoLog(), m_log.salva(arquivoLog(), &falhaGravacao), falhaGravacao);
  anotaGravacao(arquivoParametros(), gravaParametros(e, &falhaGravacao), falhaGravacao);

  QList<const EntradaRegistro *> doRun;
  for (const EntradaRegistro &p : passos) {
    if (!p.layout || p.layout->existeEm(*x.contexto))
      doRun << &p;
    // What a run killed half-way left beside a court file.
    if (p.layout)
      QFile::remove(caminhoHost(e.caminho + p.layout->arquivo) + RecordWriter::kSufixoParcial);
  }

  int feitos = 0;
  bool cancelada = false;
  try {
    for (const EntradaRegistro *passo : doRun) {
      m_obs.arquivoIniciado(passo->arquivo, passo->titulo);
      if (!passo->layout) {
        // Listed in its place, so that the clerk sees what this version lacks.
        m_naoGerados << passo->arquivo;
        m_obs.arquivoConcluido(EstadoArquivo{passo->arquivo, kStatusNaoGerado, 0, {}, {}, {}});
        m_obs.layoutsConcluidos(++feitos, doRun.size());
        continue;
      }
      if (!geraArquivo(x, *passo->layout)) {
        cancelada = true;
        break;
      }
      m_obs.layoutsConcluidos(++feitos, doRun.size());
      if (!m_obs.podeContinuar()) {
        if (!m_obs.falha().isEmpty())
          throw ErroGeracao(m_obs.falha());
        cancelada = true;
        break;
      }
    }
  } catch (const ErroGeracao &erro) {
    return interrompe(x, erro);
  }
  return conclui(x, cancelada);
}

bool GenerationRun::geraArquivo(Execucao &x, const Layout &layout) {
  ContextoGeracao &ctx = *x.contexto;
  const QString caminho = caminhoHost(x.e.caminho + layout.arquivo);
  x.emAndamento = layout.arquivo;
  ctx.status = QStringLiteral("1");
  ctx.layoutAtual = &layout;
  ctx.idRegistroAtual.clear();
  ctx.dadosDoLayout.reset();
  if (layout.prepara)
    layout.prepara(ctx);

  // The records go to a file beside the court file, which takes its name only
  // when whole: a failure, a cancel or the process killed leaves the court
  // file as it was.
  RecordWriter arquivo;
  // A court file the disk did not take whole is not left behind: the partial
  // file is deleted and its row says "Não Gerado".
  auto naoGravado = [&](const QString &motivo) {
    arquivo.discard();
    // Told from the folder as the failure left it.
    x.conselho = conselhoDeGravacao(caminho);
    const QString mensagem = writeFailureMessage(caminho, motivo);
    anotaGravacao(caminho, false, mensagem);
    x.emAndamento.clear();
    x.gravacao = true;
    m_obs.arquivoConcluido({layout.arquivo, kStatusNaoGerado, 0, {}, {}, {}});
    throw ErroGeracao(mensagem);
  };
  if (!arquivo.open(caminho))
    naoGravado(arquivo.errorString());
  const int largura = layout.largura(ctx);
  arquivo.setRecordWidth(largura);

  QSqlQuery q(m_db);
  QString erroConsulta;
  if (!abreConsultaDoLayout(q, layout, ctx, &erroConsulta))
    throw ErroGeracao(falhaDaConsulta(m_db, layout.titulo, erroConsulta));
  // Column positions once per query; rows are read by position.
  const auto colunas = std::make_shared<const ColunasConsulta>(q.record(), layout.titulo);
  QList<int> chave;
  for (const QString &c : layout.chave)
    chave << colunas->indice(c);

  qint64 linhas = 0;
  while (q.next()) {
    const Linha linha = Linha::atual(q, colunas, &ctx);
    QStringList id;
    for (int i : chave)
      id << q.value(i).toString().trimmed();
    ctx.idRegistroAtual = id.join(QLatin1Char('/'));
    const QList<Field> campos = layout.registro(linha, ctx);
    if (recordWidth(campos) != largura)
      throw ErroGeracao(QStringLiteral("%1: registro de %2 caracteres, esperado %3")
                            .arg(layout.titulo)
                            .arg(recordWidth(campos))
                            .arg(largura));
    if (!arquivo.write(fitFields(campos)))
      naoGravado(arquivo.errorString());
    if (!m_obs.registrosEscritos(++linhas)) {
      if (!m_obs.falha().isEmpty())
        throw ErroGeracao(m_obs.falha());
      arquivo.discard();
      x.emAndamento.clear();
      m_obs.arquivoConcluido(EstadoArquivo{layout.arquivo, kStatusNaoGerado, 0, {}, {}, {}});
      return false;
    }
  }
  // Rows that stop coming because the connection failed are no end of data.
  if (q.lastError().isValid())
    throw ErroGeracao(falhaDaConsulta(m_db, layout.titulo, databaseErrorMessage(q.lastError())));
  // A month without rows leaves no file, not even an earlier run's.
  if (linhas == 0) {
    arquivo.discard();
    QFile::remove(caminho);
  } else if (!arquivo.close()) {
    naoGravado(arquivo.errorString());
  }
  ctx.layoutAtual = nullptr;
  ctx.dadosDoLayout.reset();

  EstadoArquivo estado{layout.arquivo, ctx.status, 0, {}, {}, {}};
  if (linhas == 0) {
    estado.status = QStringLiteral("3");
  } else {
    estado.linhas = linhas;
    estado.data = x.hoje;
    estado.tamanho = tamanhoEmKb(QFileInfo(caminho).size());
    estado.caminho = x.e.caminho + layout.arquivo;
  }
  x.emAndamento.clear();
  m_obs.arquivoConcluido(estado);
  return true;
}

FimGeracao GenerationRun::interrompe(Execucao &x, const ErroGeracao &erro) {
  x.terminaLeitura();
  // The row of the interrupted file says so before the message is read (its
  // partial file went with the writer).
  if (!x.emAndamento.isEmpty()) {
    m_obs.arquivoConcluido(EstadoArquivo{x.emAndamento, kStatusNaoGerado, 0, {}, {}, {}});
    x.emAndamento.clear();
  }
  QString falhaGravacao;
  anotaGravacao(arquivoLog(), m_log.salva(arquivoLog(), &falhaGravacao), falhaGravacao);
  QString texto = erro.mensagem();
  if (x.gravacao)
    texto += QStringLiteral("\n\nO arquivo incompleto foi apagado e a geração foi interrompida.\n") + x.conselho;
  // The court file is already told above; the list adds the log and the settings.
  QStringList outros = m_naoGravados;
  outros.removeAll(erro.mensagem());
  if (!outros.isEmpty())
    texto += QStringLiteral("\n\nATENÇÃO, Não Foi Possível Gravar:\n- ") + outros.join(QStringLiteral("\n- "));
  return fim(x.gravacao ? ResultadoGeracao::ArquivoNaoGravado : ResultadoGeracao::Interrompida,
             MessageIcon::Error, texto, QStringLiteral("Erro"));
}

FimGeracao GenerationRun::conclui(Execucao &x, bool cancelada) {
  x.terminaLeitura();
  // The log is kept with the files, so that it can be read after the run.
  QString falhaGravacao;
  anotaGravacao(arquivoLog(), m_log.salva(arquivoLog(), &falhaGravacao), falhaGravacao);
  const QString naoGravados = avisoNaoGravados();
  if (cancelada)
    return fim(ResultadoGeracao::Cancelada, naoGravados.isEmpty() ? MessageIcon::Information : MessageIcon::Warning,
               QStringLiteral("Operação Cancelada!!") + naoGravados);
  const QString comErro = QStringLiteral("Arquivos Gerados Com Erro, ") + m_obs.ondeConferirErros();
  if (!m_naoGerados.isEmpty())
    return fim(ResultadoGeracao::Incompleta, MessageIcon::Warning,
               QStringLiteral("Os Arquivos Abaixo Não Foram Gerados (Não Disponíveis Nesta Versão):\n%1")
                       .arg(m_naoGerados.join(QStringLiteral(", ")))
                   + (m_log.erroNaExecucao() ? QStringLiteral("\n\n") + comErro : QString()) + naoGravados);
  if (m_log.erroNaExecucao())
    return fim(ResultadoGeracao::ConcluidaComErros, MessageIcon::Warning, comErro + naoGravados);
  if (!naoGravados.isEmpty())
    return fim(ResultadoGeracao::Concluida, MessageIcon::Warning,
               QStringLiteral("Arquivos Gerados em: ") + x.e.caminho + naoGravados);
  return fim(ResultadoGeracao::Concluida, MessageIcon::Information,
             QStringLiteral("Operação Concluida com Sucesso!\n\nArquivos Gerados em: ") + x.e.caminho);
}

} // namespace tcerj
