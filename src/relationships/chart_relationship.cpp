#include "relationships/chart_relationship.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "shell/configuration.h"
#include "shell/data_module.h"

namespace tcerj {

namespace {

const QString kBalco = QStringLiteral("BALCO");
const QString kTitco = QStringLiteral("TITCO");
const QString kCodigo = QStringLiteral("CODIGO_TCE");
const QString kSeq = QStringLiteral("SEQ_TCE");
const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kEspacos = QString(17, QLatin1Char(' '));

// The two tables "&Salvar" writes: by entity and account, and the general
// chart by account. CODIGO_TCE is cut to the column's 20 characters.
const TableGateway &gatewayEntidade() {
  using T = GatewayColumn::Tipo;
  static const TableGateway g(QStringLiteral("CONPLA_KVOR"),
                              {{kEmpresa, T::Inteiro, true},
                               {kBalco, T::Texto, true},
                               {kSeq, T::Texto, false, 10},
                               {kCodigo, T::Texto, false, 20}});
  return g;
}

const TableGateway &gatewayGeral() {
  using T = GatewayColumn::Tipo;
  static const TableGateway g(QStringLiteral("CONPLA"),
                              {{kBalco, T::Texto, true},
                               {kSeq, T::Texto, false, 10},
                               {kCodigo, T::Texto, false, 20}});
  return g;
}

RowFilter filtroSemRelacionamento() {
  // (SEQ_TCE IS NULL) OR (SEQ_TCE = ''): an absent value and an empty one
  // read the same from the packet.
  return RowFilter::igual(kSeq, QString());
}

} // namespace

QString RelacionamentoPlanoContas::sqlContas() {
  return QStringLiteral(
      "SELECT DISTINCT\n"
      "    A.BALCO, A.TITCO, A.CODIGO_TCE, A.SEQ_TCE, A.EMPRESA\n"
      "FROM CONPLA_KVOR A\n"
      "    INNER JOIN CONDIA B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA\n"
      "UNION\n"
      "SELECT DISTINCT\n"
      "    A.BALCO, A.TITCO, A.CODIGO_TCE, A.SEQ_TCE, CAST(0 AS INTEGER) AS \"EMPRESA\"\n"
      "FROM CONPLA A\n"
      "    WHERE SUBSTRING(A.BALCO FROM 5 FOR 2) = '00'\n"
      "ORDER BY 1");
}

QString RelacionamentoPlanoContas::arquivoTrabalho() {
  return pastaHost(QStringLiteral("TD")) + kArquivoTrabalho;
}

DataPacket RelacionamentoPlanoContas::tabelaVazia() {
  DataPacket p;
  p.campos = {{kBalco, QStringLiteral("string"), 30},
              {kTitco, QStringLiteral("string"), 120},
              {kCodigo, QStringLiteral("string"), 255},
              {kSeq, QStringLiteral("string"), 10},
              {kEmpresa, QStringLiteral("i4"), 0}};
  return p;
}

bool RelacionamentoPlanoContas::ehTitulo(const QString &balco) {
  return balco.mid(4, 2) == QLatin1String("00");
}

RelacionamentoPlanoContas::RelacionamentoPlanoContas(QObject *parent) : QObject(parent) {
  connect(&m_trabalho, &MemTable::campoAlterado, this, &RelacionamentoPlanoContas::codigoMudou);
}

void RelacionamentoPlanoContas::mescla(MemTable &trabalho, const MemTable &consulta) {
  const QStringList chave{kBalco, kEmpresa};
  const QStringList colunas{kBalco, kTitco, kCodigo, kSeq, kEmpresa};
  for (int i = 0; i < consulta.quantidade(); ++i) {
    // The database's values as they are: blanks are kept and NULL stays
    // without a value, so that nothing differs from the database but what
    // the clerk changes.
    const DataPacketRow &q = consulta.linha(i);
    DataPacketRow nova;
    for (const QString &c : colunas)
      if (q.contains(c))
        nova.insert(c, q.value(c));
    if (trabalho.localiza(chave, {nova.value(kBalco), nova.value(kEmpresa)})) {
      for (const QString &c : colunas)
        trabalho.alteraAtual(c, nova.contains(c) ? nova.value(c) : QString());
    } else {
      trabalho.acrescenta(nova);
    }
  }
}

QString RelacionamentoPlanoContas::chaveDe(const DataPacketRow &linha) {
  return linha.value(kBalco) + QChar(0x1f) + linha.value(kEmpresa);
}

void RelacionamentoPlanoContas::guardaLidos() {
  m_lidos.clear();
  const DataPacket p = m_trabalho.pacote();
  for (const DataPacketRow &l : p.linhas)
    m_lidos.insert(chaveDe(l), l);
}

ResultadoPlano RelacionamentoPlanoContas::gravaTrabalho() {
  ResultadoPlano r;
  QString motivo;
  if (!m_trabalho.grava(arquivoTrabalho(), &motivo))
    r.falha(QStringLiteral("Não foi possível gravar o arquivo %1:\n%2")
                .arg(QDir::toNativeSeparators(arquivoTrabalho()), motivo));
  return r;
}

ResultadoPlano RelacionamentoPlanoContas::abre(QSqlDatabase db) {
  ResultadoPlano r;
  const QString arquivo = arquivoTrabalho();
  const auto falhaDeLeitura = [&arquivo](const QString &motivo) {
    return QStringLiteral("Não foi possível ler o arquivo %1:\n%2").arg(QDir::toNativeSeparators(arquivo), motivo);
  };
  QSqlQuery q(db);
  q.setForwardOnly(true);
  MemTable consulta;
  QString motivo;
  if (!(q.exec(sqlContas()) && consulta.carregaConsulta(q, &motivo))) {
    r.falha(QStringLiteral("Não foi possível ler o plano de contas do banco de dados:\n%1")
                .arg(motivo.isEmpty() ? mensagemDoBanco(q.lastError()) : motivo));
  } else if (consulta.quantidade() > 0 || !QFileInfo::exists(arquivo)) {
    // With no rows and no file, an empty working file is created so that
    // the window opens the same way.
    if (!QFileInfo::exists(arquivo))
      m_trabalho.carregaPacote(tabelaVazia());
    else if (!m_trabalho.carrega(arquivo, &motivo))
      r.falha(falhaDeLeitura(motivo));
    if (r.ok) {
      mescla(m_trabalho, consulta);
      r.acrescenta(gravaTrabalho());
    }
  }
  if (!m_trabalho.carrega(arquivo, &motivo)) {
    // Only the first failure is told: the others follow from it.
    if (r.ok)
      r.falha(falhaDeLeitura(motivo));
    r.ok = false;
    m_trabalho.carregaPacote(tabelaVazia());
  }
  m_trabalho.ordena(QStringList{kBalco});
  m_trabalho.primeiro();
  guardaLidos();

  QString erroPlano;
  if (!m_plano.carrega(&erroPlano))
    r.mensagens.append({MessageIcon::Error, kCaptionAtencao, erroPlano});
  else if (!m_plano.existe())
    r.informa(kMensagemTabdef);
  return r;
}

bool RelacionamentoPlanoContas::marcada(const DataPacketRow &linha) const {
  if (ehTitulo(linha.value(kBalco)))
    return false;
  return m_plano.verifica(linha.value(kCodigo)) != SituacaoCodigo::Valido;
}

QString RelacionamentoPlanoContas::textoDescricao(const QString &codigo) const {
  if (!m_plano.existe())
    return QString();
  const auto l = m_plano.linhaDe(codigo);
  if (!l || codigo.isEmpty())
    return QString();
  return kEspacos + codigo + QStringLiteral("  ") + l->value(QStringLiteral("DESCRICAO"));
}

void RelacionamentoPlanoContas::setDescricao(const QString &texto) {
  m_descricao = texto;
  Q_EMIT descricaoMudou(texto);
}

void RelacionamentoPlanoContas::codigoMudou(int posicao, const QString &coluna) {
  if (coluna != kCodigo || m_verificando || posicao < 0)
    return;
  if (!m_plano.existe() || !m_plano.carregada() || m_plano.tabela().quantidade() == 0) {
    m_ultimoEncontrado = true;
    return;
  }
  m_verificando = true;
  const QString codigo = m_trabalho.valor(posicao, kCodigo);
  const int id = m_trabalho.idDaLinha(posicao);
  if (codigo.isEmpty()) {
    m_ultimoEncontrado = true;
    limpaSequencia(posicao);
  } else if (const auto l = m_plano.linhaDe(codigo)) {
    m_ultimoEncontrado = true;
    m_trabalho.alteraLinha(posicao, kSeq, l->value(QStringLiteral("SEQ")));
    setDescricao(textoDescricao(codigo));
  } else {
    // The previous sequence would send the account to the court under its
    // old code without the run noticing: the sequence is cleared so that the
    // run logs the account, and the code stays as typed.
    m_ultimoEncontrado = false;
    Q_EMIT avisa({MessageIcon::Information, kCaptionAtencao, kMensagemNaoEncontrada});
    const int agora = m_trabalho.posicaoDoId(id);
    if (agora >= 0)
      limpaSequencia(agora);
  }
  m_verificando = false;
}

void RelacionamentoPlanoContas::limpaSequencia(int posicao) {
  // A sequence already empty (an empty text or none) is left as read.
  if (!m_trabalho.valor(posicao, kSeq).isEmpty())
    m_trabalho.alteraLinha(posicao, kSeq, QString());
}

ResultadoPlano RelacionamentoPlanoContas::podeProcurar(int posicao) const {
  ResultadoPlano r;
  if (!m_plano.existe()) {
    r.ok = false;
    r.informa(kMensagemTabdef);
  } else if (posicao < 0 || posicao >= m_trabalho.quantidade()) {
    r.ok = false;
  } else if (ehTitulo(m_trabalho.valor(posicao, kBalco))) {
    r.ok = false;
    r.informa(kMensagemTitulo);
  }
  return r;
}

ResultadoPlano RelacionamentoPlanoContas::aplicaEscolha(int posicao, const QString &conta, const QString &seq,
                                                        const QString &tipo) {
  ResultadoPlano r;
  if (m_trabalho.quantidade() == 0 || posicao < 0 || posicao >= m_trabalho.quantidade()) {
    r.ok = false;
    return r;
  }
  if (tipo == QLatin1String("N")) {
    r.ok = false;
    r.informa(kMensagemTipoN);
    return r;
  }
  const int id = m_trabalho.idDaLinha(posicao);
  m_trabalho.alteraLinha(posicao, kCodigo, conta);
  const int agora = m_trabalho.posicaoDoId(id);
  if (agora >= 0)
    m_trabalho.alteraLinha(agora, kSeq, seq);
  // The choice stays on the screen even when the file could not take it.
  r.mensagens = gravaTrabalho().mensagens;
  return r;
}

ResultadoPlano RelacionamentoPlanoContas::mostraSemRelacionamento(Tdm &dm, bool somenteSem, bool salvaAntes) {
  ResultadoPlano r;
  if (salvaAntes)
    r.acrescenta(salva(dm));
  QString motivo;
  if (!m_trabalho.carrega(arquivoTrabalho(), &motivo)) {
    r.falha(QStringLiteral("Não foi possível ler o arquivo %1:\n%2")
                .arg(QDir::toNativeSeparators(arquivoTrabalho()), motivo));
    m_trabalho.carregaPacote(tabelaVazia());
  }
  m_trabalho.ordena(QStringList{kBalco});
  m_trabalho.filtra(somenteSem ? filtroSemRelacionamento() : RowFilter());
  m_trabalho.primeiro();
  return r;
}

QList<PendingChange> RelacionamentoPlanoContas::alteracoes() const {
  // The rows shown and those edited since the file was read, even if the
  // "without relationship" filter hides them now (a code chosen under the
  // filter drops the row out of the list); of each, only the columns that
  // differ from what the window read. A reload of the working file (the
  // filter) forgets the table's record of edits, not what was read.
  QList<PendingChange> linhas;
  QSet<int> ids;
  const auto inclui = [&](int id, const DataPacketRow &linha) {
    if (ids.contains(id))
      return;
    ids.insert(id);
    const auto lida = m_lidos.constFind(chaveDe(linha));
    if (lida == m_lidos.cend())
      return; // not read by this window: nothing of it was edited here
    PendingChange p;
    p.id = id;
    p.estado = RowState::Changed;
    p.original = *lida;
    p.atual = linha;
    for (const QString &c : {kSeq, kCodigo})
      if (linha.contains(c) != lida->contains(c) || linha.value(c) != lida->value(c))
        p.colunas << c;
    if (!p.colunas.isEmpty())
      linhas << p;
  };
  for (int i = 0; i < m_trabalho.quantidade(); ++i)
    inclui(m_trabalho.idDaLinha(i), m_trabalho.linha(i));
  for (const PendingChange &p : m_trabalho.pendentes())
    if (p.estado == RowState::Changed)
      inclui(p.id, p.atual);
  return linhas;
}

ResultadoPlano RelacionamentoPlanoContas::salva(Tdm &dm, const std::function<void(int, int)> &progresso) {
  // The working file first: whatever the database refuses stays there.
  ResultadoPlano arquivo = gravaTrabalho();
  if (!arquivo.ok)
    return arquivo;
  ResultadoGravacao r;
  r.modo = ModoGravacao::PorLinha;
  const QList<PendingChange> linhas = alteracoes();
  const auto resultado = [](const ResultadoGravacao &g) {
    ResultadoPlano p;
    p.ok = g.ok();
    p.mensagens.append(g.mensagemFinal(kMensagemSucesso));
    return p;
  };
  if (!dm.conecta()) {
    r.erroGeral = QStringLiteral("Sem conexão com o banco de dados.");
    return resultado(r);
  }
  OpcoesGravacao opcoes;
  opcoes.modo = ModoGravacao::PorLinha;
  opcoes.ignoraAusentes = true;
  opcoes.progresso = progresso;
  r = gravaLinhas(
      dm, m_trabalho, linhas,
      [](const PendingChange &p) -> const TableGateway * {
        return p.original.value(kEmpresa).toInt() > 0 ? &gatewayEntidade() : &gatewayGeral();
      },
      opcoes);
  // What reached the database is what it now holds.
  for (const ResultadoLinha &l : std::as_const(r.linhas)) {
    if (l.situacao != ResultadoLinha::Situacao::Gravada)
      continue;
    for (const PendingChange &p : linhas)
      if (p.id == l.id)
        m_lidos.insert(chaveDe(p.atual), p.atual);
  }
  m_trabalho.primeiro();
  return resultado(r);
}

bool RelacionamentoPlanoContas::exporta(const QString &arquivo, QString *erro) const {
  DataPacket p;
  p.campos = {{kBalco, QStringLiteral("string"), 20},
              {QStringLiteral("SIGFIS"), QStringLiteral("string"), 30},
              {QStringLiteral("SEQTCE"), QStringLiteral("string"), 10}};
  for (int i = 0; i < m_trabalho.quantidade(); ++i) {
    const DataPacketRow &l = m_trabalho.linha(i);
    if (l.value(kCodigo).trimmed().isEmpty())
      continue;
    DataPacketRow e;
    e.insert(kBalco, l.value(kBalco));
    e.insert(QStringLiteral("SIGFIS"), l.value(kCodigo));
    if (l.contains(kSeq))
      e.insert(QStringLiteral("SEQTCE"), l.value(kSeq));
    p.linhas << e;
  }
  return writeDataPacket(arquivo, p, erro);
}

int RelacionamentoPlanoContas::importa(const QString &arquivo, QString *erro) {
  DataPacket p;
  if (!readDataPacket(arquivo, &p, erro))
    return -1;
  if (m_trabalho.quantidade() == 0 || p.linhas.isEmpty())
    return 0;
  for (const DataPacketRow &l : std::as_const(p.linhas)) {
    if (!m_trabalho.localiza(kBalco, l.value(kBalco)))
      continue;
    const int id = m_trabalho.idDaLinha(m_trabalho.atual());
    m_ultimoEncontrado = true;
    m_trabalho.alteraLinha(m_trabalho.atual(), kCodigo, l.value(QStringLiteral("SIGFIS")));
    // A code the court chart lacks keeps the sequence cleared by the check.
    const int agora = m_trabalho.posicaoDoId(id);
    if (agora >= 0 && m_ultimoEncontrado)
      m_trabalho.alteraLinha(agora, kSeq, l.value(QStringLiteral("SEQTCE")));
  }
  m_trabalho.primeiro();
  return 1;
}

} // namespace tcerj
