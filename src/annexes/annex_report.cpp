#include "annexes/annex_report.h"

#include <QAtomicInt>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QWaitCondition>
#include <deque>
#include <QElapsedTimer>
#include <cstdio>

#include "data/database_error.h"

namespace tcerj {

namespace {

// What a report whose rows were read already (and could not be read again)
// is laid out from: no rows, and the reason.
class LinhasJaLidas : public ReportRowSource {
public:
  explicit LinhasJaLidas(std::optional<QStringList> colunas) : colunas_(std::move(colunas)) {}
  bool next(ReportRow &) override { return false; }
  std::optional<QStringList> columns() const override { return colunas_; }
  QString error() const override {
    return QStringLiteral("As linhas deste relatório já foram lidas; peça o relatório de novo.");
  }

private:
  std::optional<QStringList> colunas_;
};

// The rows from the top again: rows kept in memory are read again (the same
// report may be laid out more than once); a source read once that cannot
// start again gives its place to one that says so, never to an empty list.
std::shared_ptr<ReportRowSource> doInicio(const std::shared_ptr<ReportRowSource> &fonte) {
  if (!fonte || fonte->rewind())
    return fonte;
  return std::make_shared<LinhasJaLidas>(fonte->columns());
}

} // namespace

ReportDocument RelatorioAnexo::documento(const std::function<void(int)> &progresso) const {
  ReportDefinition d = definicao;
  for (ReportSection &s : d.sections)
    s.rows = doInicio(s.rows);
  const auto principal = doInicio(linhas);
  if (principal)
    return ReportEngine::layout(d, *principal, progresso);
  return ReportEngine::layout(d, progresso);
}

bool RelatorioAnexo::salvaPdf(const QString &caminho, QString *erro) const {
  ReportDefinition d = definicao;
  for (ReportSection &s : d.sections)
    s.rows = doInicio(s.rows);
  const auto principal = doInicio(linhas);
  return ReportEngine::writePdf(d, principal.get(), caminho, erro);
}

std::shared_ptr<ReportRowTable> linhasDaConsulta(QSqlDatabase db, const QString &sql,
                                                 const QVariantList &valores, QString *erro) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  for (const QVariant &v : valores)
    q.addBindValue(v);
  if (!q.exec()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  const QSqlRecord rec = q.record();
  QStringList colunas;
  for (int i = 0; i < rec.count(); ++i)
    colunas << rec.fieldName(i);
  auto t = std::make_shared<ReportRowTable>(colunas);
  while (q.next()) {
    QVariantList linha;
    linha.reserve(colunas.size());
    for (int i = 0; i < colunas.size(); ++i)
      linha << q.value(i);
    t->add(linha);
  }
  if (q.lastError().isValid()) {
    if (erro)
      *erro = databaseErrorMessage(q.lastError());
    return nullptr;
  }
  return t;
}

namespace {

// Rows fetched by a thread with a connection of its own and handed over as
// they come. A row handed over is not kept (a year of payments is large):
// the rows are read once.
class LinhasAoLado : public ReportRowSource {
public:
  ~LinhasAoLado() override {
    {
      QMutexLocker l(&m_);
      parar_ = true;
      mudou_.wakeAll();
    }
    if (thread_) {
      thread_->wait();
      delete thread_;
    }
  }

  // Opens the connection, prepares and executes the query on the thread and
  // waits for that much. 0: rows on the way; 1: the query failed (`erro`);
  // 2: no second connection (nothing was run).
  int comeca(QSqlDatabase db, const QString &sql, const QVariantList &valores, const QString &falha,
             QString *erro) {
    static QAtomicInt contador;
    falha_ = falha;
    const QString origem = db.connectionName();
    const QString nome = QStringLiteral("tcerj-linhas-%1").arg(contador.fetchAndAddRelaxed(1));
    thread_ = QThread::create([this, origem, nome, sql, valores] { busca(origem, nome, sql, valores); });
    thread_->setObjectName(QStringLiteral("tcerj-linhas"));
    thread_->start();
    QMutexLocker l(&m_);
    while (estado_ < 0)
      mudou_.wait(&m_);
    if (estado_ == 1 && erro)
      *erro = erro_;
    return estado_;
  }

  bool next(ReportRow &row) override {
    QMutexLocker l(&m_);
    while (linhas_.empty() && !fim_)
      mudou_.wait(&m_);
    if (linhas_.empty())
      return false;
    row = std::move(linhas_.front());
    linhas_.pop_front();
    ++lidas_;
    if (linhas_.size() == kAdiante / 2)
      mudou_.wakeAll(); // room again for the fetch
    return true;
  }
  std::optional<QStringList> columns() const override {
    return colunas_ ? colunas_->names() : QStringList();
  }
  QString error() const override {
    QMutexLocker l(&m_);
    return fim_ ? erro_ : QString();
  }
  // Only before the first row was taken.
  bool rewind() override {
    QMutexLocker l(&m_);
    return lidas_ == 0;
  }

private:
  void busca(const QString &origem, const QString &nome, const QString &sql, const QVariantList &valores) {
    {
      QSqlDatabase c = QSqlDatabase::cloneDatabase(origem, nome);
      if (!c.open()) {
        anuncia(2, {});
      } else {
        le(c, sql, valores);
        c.close();
      }
    }
    QSqlDatabase::removeDatabase(nome);
  }

  void anuncia(int estado, const QString &erro) {
    QMutexLocker l(&m_);
    estado_ = estado;
    erro_ = erro;
    if (estado != 0)
      fim_ = true;
    mudou_.wakeAll();
  }

  void le(QSqlDatabase c, const QString &sql, const QVariantList &valores) {
    QSqlQuery q(c);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < valores.size(); ++i)
      q.addBindValue(valores[i]);
    if (!ok || !q.exec()) {
      anuncia(1, databaseErrorMessage(q.lastError()));
      return;
    }
    const QSqlRecord rec = q.record();
    QStringList nomes;
    for (int i = 0; i < rec.count(); ++i)
      nomes << rec.fieldName(i);
    colunas_ = std::make_shared<const ReportColumns>(nomes);
    anuncia(0, {});
    // Handed over in small batches: the layout starts on the first rows
    // while the rest are fetched.
    const int n = int(nomes.size());
    QVector<ReportRow> lote;
    lote.reserve(64);
    bool continua = true;
    const auto entrega = [&] {
      QMutexLocker l(&m_);
      for (ReportRow &r : lote)
        linhas_.push_back(std::move(r));
      lote.clear();
      mudou_.wakeAll();
      // Far enough ahead of the layout: the rest waits in the database.
      while (linhas_.size() >= kAdiante && !parar_)
        mudou_.wait(&m_);
      continua = !parar_;
    };
    while (continua && q.next()) {
      QVariantList v;
      v.reserve(n);
      for (int i = 0; i < n; ++i)
        v << q.value(i);
      lote.append(ReportRow(colunas_, std::move(v)));
      if (lote.size() == 64)
        entrega();
    }
    entrega();
    const QString falha =
        q.lastError().isValid() ? falha_ + databaseErrorMessage(q.lastError()) : QString();
    QMutexLocker l(&m_);
    fim_ = true;
    erro_ = falha;
    mudou_.wakeAll();
  }

  mutable QMutex m_;
  QWaitCondition mudou_;
  QThread *thread_ = nullptr;
  int estado_ = -1;
  bool fim_ = false, parar_ = false;
  QString erro_, falha_;
  std::shared_ptr<const ReportColumns> colunas_;
  static constexpr size_t kAdiante = 4096; // rows fetched ahead of the layout, at most
  std::deque<ReportRow> linhas_;            // fetched, not yet taken
  qint64 lidas_ = 0;
};

} // namespace

namespace {

class ComColunas final : public ReportRowSource {
public:
  ComColunas(std::shared_ptr<ReportRowSource> fonte, const QStringList &nomes,
             std::function<CalculoDeLinha()> novoCalculo, bool naFrente)
      : fonte_(std::move(fonte)), novoCalculo_(std::move(novoCalculo)), calculo_(novoCalculo_()),
        naFrente_(naFrente) {
    const QStringList deles = fonte_->columns().value_or(QStringList());
    colunas_ = std::make_shared<const ReportColumns>(naFrente ? nomes + deles : deles + nomes);
  }
  bool next(ReportRow &row) override {
    ReportRow l;
    if (!fonte_->next(l))
      return false;
    const QVariantList novos = calculo_(l);
    QVariantList v;
    v.reserve(l.size() + novos.size());
    if (naFrente_)
      v.append(novos);
    for (int k = 0; k < l.size(); ++k)
      v.append(l.value(k));
    if (!naFrente_)
      v.append(novos);
    row = ReportRow(colunas_, std::move(v));
    return true;
  }
  std::optional<QStringList> columns() const override { return colunas_->names(); }
  QString error() const override { return fonte_->error(); }
  int remaining() const override { return fonte_->remaining(); }
  bool rewind() override {
    if (!fonte_->rewind())
      return false;
    calculo_ = novoCalculo_();
    return true;
  }

private:
  std::shared_ptr<ReportRowSource> fonte_;
  std::function<CalculoDeLinha()> novoCalculo_;
  CalculoDeLinha calculo_;
  bool naFrente_;
  std::shared_ptr<const ReportColumns> colunas_;
};

} // namespace

std::shared_ptr<ReportRowSource> comColunas(std::shared_ptr<ReportRowSource> fonte, const QStringList &nomes,
                                            std::function<CalculoDeLinha()> novoCalculo, bool naFrente) {
  return std::make_shared<ComColunas>(std::move(fonte), nomes, std::move(novoCalculo), naFrente);
}

std::shared_ptr<ReportRowSource> linhasDaConsultaAoLado(QSqlDatabase db, const QString &sql,
                                                       const QVariantList &valores, QString *erro,
                                                       const QString &falha) {
  auto fonte = std::make_shared<LinhasAoLado>();
  switch (fonte->comeca(db, sql, valores, falha, erro)) {
  case 0:
    return fonte;
  case 1:
    return nullptr;
  default:
    return linhasDaConsulta(db, sql, valores, erro);
  }
}

} // namespace tcerj
