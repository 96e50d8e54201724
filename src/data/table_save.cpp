/*
 * Writes a list of pending row edits to the database through table gateways and records what
 * became of each row. gravaLinhas sorts the rows into deletions, then changes, then insertions,
 * and picks a gateway for each row. It then applies the rows through aplica, either inside one
 * TransacaoBanco for all of them or one transaction per row. Only rows whose transaction committed
 * are confirmed in the MemTable. ResultadoGravacao holds each row's Situacao plus any
 * transaction-level error, and ok, mensagem and mensagemFinal turn that into the text for the
 * user. A lost connection stops the loop and discards the shared connection.
 */
#include "data/table_save.h"

#include <algorithm>


namespace tcerj {

namespace {

using Situacao = ResultadoLinha::Situacao;

// Sort key for the save order. Unchanged shares 1 with Changed, so stable_sort keeps those rows in
// the order given. For example, [Inserted, Unchanged, Deleted] becomes [Deleted, Unchanged,
// Inserted].
int ordem(RowState e) {
  switch (e) {
  case RowState::Deleted: return 0;
  case RowState::Changed: return 1;
  case RowState::Inserted: return 2;
  case RowState::Unchanged: break;
  }
  return 1;
}

// The outcome of one row. It starts as Recusada, so every early return that only sets erro reports
// a refusal.
struct Aplicacao {
  Situacao situacao = Situacao::Recusada;
  QString erro;
  bool conexaoPerdida = false;
};

// Empty when the gateway has no table name.
QString naoEncontrado(const TableGateway &g) {
  return g.tabela().isEmpty() ? QString()
         : QStringLiteral("O registro não foi encontrado na tabela %1: foi apagado ou alterado por "
                          "outro usuário depois de lido.")
               .arg(g.tabela());
}

// Builds the row's values through the gateway and runs insere, apaga or altera on the given
// connection. Unchanged rows are written as updates, like Changed ones. With ignoraAusentes, an
// update or delete that touches no row becomes SemLinha instead of a refusal.
Aplicacao aplica(QSqlDatabase db, const TableGateway &g, const PendingChange &p, bool ignoraAusentes) {
  Aplicacao a;
  if (!g.valido()) {
    a.erro = g.erro();
    return a;
  }
  QString erro;
  GatewayResult r;
  switch (p.estado) {
  case RowState::Inserted: {
    const auto v = g.valores(p.atual, &erro);
    if (!v) {
      a.erro = erro;
      return a;
    }
    r = g.insere(db, *v);
    break;
  }
  case RowState::Deleted: {
    const auto o = g.valoresLidos(p.original, &erro);
    if (!o) {
      a.erro = erro;
      return a;
    }
    r = g.apaga(db, *o);
    break;
  }
  case RowState::Changed:
  case RowState::Unchanged: {
    // The row is found by what was read, the new values written as given.
    const auto o = g.valoresLidos(p.original.isEmpty() ? p.atual : p.original, &erro);
    // When the read values fail, valores is not called, so erro keeps the message from
    // valoresLidos.
    const auto n = o ? g.valores(p.atual, &erro) : std::nullopt;
    if (!o || !n) {
      a.erro = erro;
      return a;
    }
    // Only columns the gateway knows, each taken once. For example, colunas [A, X, A] with X not
    // in the table gives [A].
    QStringList escritas;
    for (const QString &c : p.colunas)
      if (g.coluna(c) && !escritas.contains(c))
        escritas << c;
    if (escritas.isEmpty()) {
      a.situacao = Situacao::Gravada; // nothing this table keeps was changed
      return a;
    }
    r = g.altera(db, *o, *n, escritas);
    break;
  }
  }
  if (!r.ok) {
    a.erro = r.erro;
    a.conexaoPerdida = r.conexaoPerdida;
    return a;
  }
  // Inserts skip this check. For an update or delete, zero rows means no row matched the key as it
  // was read.
  if (p.estado != RowState::Inserted && r.linhas == 0) {
    if (ignoraAusentes) {
      a.situacao = Situacao::SemLinha;
      return a;
    }
    a.erro = naoEncontrado(g);
    return a;
  }
  a.situacao = Situacao::Gravada;
  return a;
}

// The row's key for the message. It uses original for changes and deletes, falls back to atual
// when original is empty, and is empty without a gateway.
QString descreve(const TableGateway *g, const PendingChange &p) {
  if (!g)
    return QString();
  return g->descreveChave(p.estado == RowState::Inserted ? p.atual
                          : p.original.isEmpty()         ? p.atual
                                                         : p.original);
}

} // namespace

// SemLinha counts as saved here, but gravadas() does not count it.
bool ResultadoGravacao::ok() const {
  return erroGeral.isEmpty() &&
         std::all_of(linhas.cbegin(), linhas.cend(), [](const ResultadoLinha &l) {
           return l.situacao == Situacao::Gravada || l.situacao == Situacao::SemLinha;
         });
}

int ResultadoGravacao::gravadas() const {
  return int(std::count_if(linhas.cbegin(), linhas.cend(),
                           [](const ResultadoLinha &l) { return l.situacao == Situacao::Gravada; }));
}

// Paragraphs are separated by blank lines: the header for the mode, the refused rows, the general
// error, and the reminder. For example, PorLinha with 3 rows of which 2 are Gravada starts "2 de 3
// registro(s) gravado(s).".
QString ResultadoGravacao::mensagem() const {
  if (ok())
    return QString();
  QStringList partes;
  if (modo == ModoGravacao::TransacaoUnica)
    partes << QStringLiteral("As alterações não foram gravadas: a gravação foi desfeita e o banco de "
                             "dados ficou como estava.");
  else
    partes << QStringLiteral("%1 de %2 registro(s) gravado(s).").arg(gravadas()).arg(linhas.size());
  QStringList recusas;
  for (const ResultadoLinha &l : linhas)
    if (l.situacao == Situacao::Recusada)
      recusas << QStringLiteral("- %1: %2")
                     .arg(l.descricao.isEmpty() ? QStringLiteral("registro") : l.descricao, l.erro);
  if (!recusas.isEmpty())
    partes << QStringLiteral("Não gravado(s):\n") + recusas.join(QLatin1Char('\n'));
  if (!erroGeral.isEmpty())
    partes << erroGeral;
  partes << QStringLiteral("As alterações não gravadas continuam pendentes na tela.");
  return partes.join(QStringLiteral("\n\n"));
}

// Every row is written by the same gateway.
ResultadoGravacao gravaPendentes(ConexaoCompartilhada &dm, MemTable &tabela, const TableGateway &gateway,
                                 const OpcoesGravacao &opcoes) {
  return gravaLinhas(dm, tabela, tabela.pendentes(),
                     [&gateway](const PendingChange &) { return &gateway; }, opcoes);
}

ResultadoGravacao gravaLinhas(ConexaoCompartilhada &dm, MemTable &tabela, const QList<PendingChange> &linhas,
                              const EscolheGateway &gateway, const OpcoesGravacao &opcoes) {
  ResultadoGravacao r;
  r.modo = opcoes.modo;
  // A sorted copy. fila, gateways and r.linhas share the same index for each row.
  QList<PendingChange> fila = linhas;
  std::stable_sort(fila.begin(), fila.end(), [](const PendingChange &a, const PendingChange &b) {
    return ordem(a.estado) < ordem(b.estado);
  });
  const int total = int(fila.size());
  QList<const TableGateway *> gateways;
  for (const PendingChange &p : std::as_const(fila)) {
    const TableGateway *g = gateway ? gateway(p) : nullptr;
    gateways << g;
    // Each row starts as Desfeita, so rows the loop never reaches are reported as not saved.
    r.linhas << ResultadoLinha{p.id, p.estado, descreve(g, p), Situacao::Desfeita, QString()};
  }
  if (total == 0)
    return r;

  // A row without a gateway is refused without touching the database.
  const auto aplicaLinha = [&](int i) {
    ResultadoLinha &l = r.linhas[i];
    if (!gateways[i]) {
      l.situacao = Situacao::Recusada;
      l.erro = QStringLiteral("Nenhuma tabela do banco de dados recebe este registro.");
      return;
    }
    const Aplicacao a = aplica(dm.conexao(), *gateways[i], fila[i], opcoes.ignoraAusentes);
    l.situacao = a.situacao;
    l.erro = a.erro;
    if (a.conexaoPerdida)
      r.conexaoPerdida = true;
  };
  // Records the general error and drops the shared connection so it is not reused.
  const auto perdeuConexao = [&] {
    r.erroGeral = QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação.");
    dm.descartaConexao();
  };

  // The loop stops only on a lost connection, not on a refusal, so every refused row is listed
  // before the rollback.
  if (opcoes.modo == ModoGravacao::TransacaoUnica) {
    TransacaoBanco t(dm);
    if (!t.iniciada()) {
      r.erroGeral = t.erro();
      r.conexaoPerdida = t.conexaoPerdida();
      return r;
    }
    bool falhou = false;
    for (int i = 0; i < total && !r.conexaoPerdida; ++i) {
      aplicaLinha(i);
      falhou = falhou || r.linhas[i].situacao == Situacao::Recusada;
      if (opcoes.progresso)
        opcoes.progresso(i + 1, total);
    }
    if (r.conexaoPerdida) {
      t.desfaz(QString());
      perdeuConexao();
    } else if (falhou) {
      t.desfaz(QStringLiteral("Um registro foi recusado pelo banco de dados."));
    } else if (!t.commit()) {
      r.erroGeral = t.erro();
      r.conexaoPerdida = t.conexaoPerdida();
      falhou = true;
    }
    // Rows the database accepted become Desfeita because their writes were rolled back. No row is
    // confirmed, so all edits stay pending.
    if (falhou || r.conexaoPerdida) {
      for (ResultadoLinha &l : r.linhas)
        if (l.situacao != Situacao::Recusada)
          l.situacao = Situacao::Desfeita;
      return r;
    }
    // Rows are confirmed only after the commit succeeded.
    for (const ResultadoLinha &l : std::as_const(r.linhas))
      tabela.confirma(l.id);
    return r;
  }

  // Each row has its own transaction, so a refusal rolls back only that row. After a lost
  // connection the remaining rows stay Desfeita.
  for (int i = 0; i < total && !r.conexaoPerdida; ++i) {
    TransacaoBanco t(dm);
    ResultadoLinha &l = r.linhas[i];
    if (!t.iniciada()) {
      l.situacao = Situacao::Recusada;
      l.erro = t.erro();
      r.conexaoPerdida = t.conexaoPerdida();
    } else {
      aplicaLinha(i);
      // On a lost connection, a refused row keeps its reason and an accepted one becomes Desfeita.
      if (r.conexaoPerdida) {
        t.desfaz(QString());
        if (l.situacao != Situacao::Recusada)
          l.situacao = Situacao::Desfeita;
      } else if (l.situacao == Situacao::Recusada) {
        t.desfaz(l.erro);
      } else if (!t.commit()) {
        l.situacao = Situacao::Recusada;
        l.erro = t.erro();
        r.conexaoPerdida = t.conexaoPerdida();
      } else {
        tabela.confirma(l.id);
      }
    }
    if (opcoes.progresso)
      opcoes.progresso(i + 1, total);
  }
  if (r.conexaoPerdida)
    perdeuConexao();
  return r;
}

Message ResultadoGravacao::mensagemFinal(const QString &sucesso) const {
  if (ok())
    return {MessageIcon::Information, kCaptionAtencao, sucesso};
  return {MessageIcon::Error, kCaptionAtencao, mensagem()};
}

} // namespace tcerj
