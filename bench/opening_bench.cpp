// What a clerk opens, measured one item at a time: every window that loads a
// table, until it is shown with its first rows, and every report of the annex
// catalogue, from its first query to the PDF file. Each against its floor: the
// database's own client (isql-fb) executing the very statements the item
// executed, with the same values written in, every row fetched and the output
// discarded, less isql's own start and attach.
//
//   tcerj-bench-abertura [--repeticoes R] [--item NOME]... [--lista] [--consultas]
//
// --consultas writes each item's statements, as isql runs them, to standard
// error.
//
// The statements are learnt from the engine itself: each item runs once in a
// child process whose embedded engine writes an audit trace (a private
// configuration folder, FIREBIRD, and a private lock folder, FIREBIRD_LOCK, so
// that no other process on the machine is traced); the statements executed
// after the child's mark, with their parameters, make the floor's script.
// Then, in rounds, isql runs that script and a fresh child runs the item
// untraced, the child timing only the item (its connection is open before)
// and reporting its peak resident memory (getrusage's high-water mark of its
// own process: each item in a process of its own, the mark includes the
// program's start and the connection, given apart as "base").
//
// Bounds: a window shown with its rows within 1 s and 1.5 times its floor; a
// report within 1.2 times its floor. The court-table lookups read the
// court's own files, not the database: they have no floor, only the 1 s.
//
// The installation is found like the program finds it (TCERJ_HOME). Build a
// large one first:  tcerj-demo --destino DIR --escala 100
// isql-fb is taken from TCERJ_ISQL when set, else from the path.
#include <QAbstractItemView>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

#include "annexes/annex_catalogue.h"
#include "annexes/d200_models.h"
#include "annexes/model21.h"
#include "annexes/patrimony_models.h"
#include "annexes/payments_annexes.h"
#include "annexes/stock_models.h"
#include "isql_floor.h"
#include "relationships/ui/account_search_dialog.h"
#include "relationships/ui/budget_date_window.h"
#include "relationships/ui/chart_relationship_window.h"
#include "relationships/ui/court_chart_lookup.h"
#include "relationships/ui/entity_relationship_window.h"
#include "relationships/ui/entity_search_dialog.h"
#include "relationships/ui/funding_source_lookup.h"
#include "relationships/ui/funding_source_window.h"
#include "relationships/ui/item_lookup.h"
#include "relationships/ui/link_search_dialog.h"
#include "relationships/ui/revenue_relationship_window.h"
#include "reports/report_renderer.h"
#include "responsible/ui/responsible_register_window.h"
#include "shell/configuration.h"

using namespace tcerj;
using namespace tcerj::bench;

namespace {

const QString kMarca = QStringLiteral("SELECT 'tcerj-bench-abertura' FROM RDB$DATABASE");

struct Contexto {
  Tdm &dm;
  QString pdf;    // where a report writes
  int ano = 0;    // the working year
  qint64 linhas = 0;
  QString erro;
};

struct Item {
  QString nome;
  bool janela = false;
  bool semBanco = false; // reads the court's files only
  std::function<bool(Contexto &)> executa;
};

// The most rows any table or tree of the window shows.
qint64 linhasNaTela(QWidget &w) {
  qint64 n = 0;
  for (QAbstractItemView *v : w.findChildren<QAbstractItemView *>())
    if (v->model())
      n = qMax<qint64>(n, v->model()->rowCount());
  for (QTreeWidget *t : w.findChildren<QTreeWidget *>())
    for (int i = 0; i < t->topLevelItemCount(); ++i)
      n = qMax<qint64>(n, t->topLevelItem(i)->childCount());
  return n;
}

// Shown, its first events handled (the windows load in showEvent), then the
// rows it shows counted.
bool mostra(QWidget &w, Contexto &c) {
  w.show();
  QCoreApplication::processEvents();
  c.linhas = linhasNaTela(w);
  if (c.linhas == 0)
    c.erro = QStringLiteral("a janela abriu sem linhas");
  return c.linhas > 0;
}

template <class Janela, class... Args> std::function<bool(Contexto &)> janela(Args... args) {
  return [=](Contexto &c) {
    Janela w(args(c)...);
    return mostra(w, c);
  };
}

bool salva(const std::optional<RelatorioAnexo> &r, Contexto &c) {
  return r && r->salvaPdf(c.pdf, &c.erro);
}

bool salva(const RelatorioModelo &r, Contexto &c) {
  if (!r.ok()) {
    c.erro = r.erro;
    return false;
  }
  return salvaPdf(r.definicao, c.pdf, &c.erro);
}

const int kMes = 3; // the reference month of the monthly reports

QVector<Item> itens() {
  const auto dm = [](Contexto &c) -> Tdm & { return c.dm; };
  const auto db = [](Contexto &c) { return c.dm.conexao(); };
  QVector<Item> r;
  const auto j = [&](const char *nome, std::function<bool(Contexto &)> f, bool semBanco = false) {
    r.append({QString::fromUtf8(nome), true, semBanco, std::move(f)});
  };
  j("plano de contas", janela<TFPlanoContas>(dm));
  j("entidades", janela<TFSIGFISEntidade>(dm));
  j("fontes de recurso", janela<TFFonte>(dm));
  j("receitas (M9)", janela<TFM9>(dm));
  j("datas das fichas", janela<TfrmDateDesdis>(dm));
  j("pesquisa de vinculos", janela<TFrmPesquisaVinculo>(db));
  j("pesquisa de contas", janela<TFrmpesqconta>(db));
  j("pesquisa de entidades", janela<TFrmPesquisaEmpresa>(db));
  j("cadastro de responsaveis", janela<TFrmCadResponsaveis>(dm));
  j("consulta plano TCE", [](Contexto &c) {
    TFLTCE w;
    return mostra(w, c);
  }, true);
  j("consulta fontes TCE", [](Contexto &c) {
    TFLFonte w;
    return mostra(w, c);
  }, true);
  j("consulta itens receita", [](Contexto &c) {
    TFLReceita w;
    w.setTag(TFLReceita::Receita);
    return mostra(w, c);
  }, true);
  j("consulta itens despesa", [](Contexto &c) {
    TFLReceita w;
    w.setTag(TFLReceita::Despesa);
    return mostra(w, c);
  }, true);

  const auto rel = [&](const char *nome, std::function<bool(Contexto &)> f) {
    r.append({QString::fromUtf8(nome), false, false, std::move(f)});
  };
  rel("modelo 2", [](Contexto &c) { return salva(relatorioModelo2(c.dm.conexao(), QDate::currentDate(), &c.erro), c); });
  rel("modelo 5", [](Contexto &c) {
    ParametrosModelo5 p;
    p.consolidado = true;
    p.hoje = QDate::currentDate();
    return salva(relatorioModelo5(c.dm.conexao(), p, &c.erro), c);
  });
  rel("modelo 6", [](Contexto &c) {
    // As the window: the entity's accounts listed, the first chosen.
    const auto contas = contasDaEntidade(c.dm.conexao(), 1, &c.erro);
    if (!contas || contas->isEmpty())
      return false;
    ParametrosModelo6 p;
    p.conta = contas->constFirst();
    p.empresa = 1;
    p.periodo = *periodoDoMes(kMes, c.ano);
    p.referencia = QStringLiteral("%1").arg(kMes, 2, 10, QLatin1Char('0'));
    p.hoje = QDate::currentDate();
    p.assinaturas = assinaturasModelo6(c.dm.conexao(), iniDoPrograma(), 1);
    return salva(relatorioModelo6(c.dm.conexao(), p, &c.erro), c);
  });
  rel("modelo 11", [](Contexto &c) {
    OpcoesModelo11 o;
    o.anoAnterior = false;
    o.dataAssinatura = QDate::currentDate();
    return salva(modelo11(c.dm.conexao(), o), c);
  });
  rel("modelo 12", [](Contexto &c) {
    OpcoesModelo12 o;
    o.mes = kMes;
    o.dataAssinatura = QDate::currentDate();
    return salva(modelo12(c.dm.conexao(), o), c);
  });
  rel("modelo 17", [](Contexto &c) {
    OpcoesModelo17 o;
    o.mes = kMes;
    return salva(modelo17(c.dm.conexao(), o), c);
  });
  rel("modelo 18", [](Contexto &c) { return salva(modelo18(c.dm.conexao(), {}), c); });
  rel("modelo 20", [](Contexto &c) {
    OpcoesModelo20 o;
    o.mes = kMes;
    return salva(modelo20(c.dm.conexao(), o), c);
  });
  rel("modelo 21", [](Contexto &c) {
    const QSqlDatabase db = c.dm.conexao();
    PeriodoModelo21 p;
    p.ano = c.ano;
    p.mes = kMes;
    const auto registro = calculaModelo21(db, p, TipoMaterial::Ambos, &c.erro);
    const auto entidade = registro ? dadosDaEntidade(db, 0, &c.erro) : std::nullopt;
    if (!entidade)
      return false;
    CabecalhoModelo21 cab;
    cab.entidade = {entidade->nome, entidade->endereco, entidade->cnpj, entidade->cidade};
    cab.ano = QString::number(c.ano);
    cab.assinaturas = assinaturasModelo21(db, 0);
    return salva(relatorioModelo21(db, *registro, TipoMaterial::Ambos, p.fim(), cab), c);
  });
  rel("anexo IX (mes)", [](Contexto &c) {
    FiltroAnexoIX f;
    f.inicio = QDate(c.ano, kMes, 1);
    f.fim = f.inicio.addMonths(1).addDays(-1);
    return salva(relatorioAnexoIX(c.dm.conexao(), f, &c.erro), c);
  });
  rel("anexo IX (ano)", [](Contexto &c) {
    FiltroAnexoIX f;
    f.inicio = QDate(c.ano, 1, 1);
    f.fim = QDate(c.ano, 12, 31);
    return salva(relatorioAnexoIX(c.dm.conexao(), f, &c.erro), c);
  });
  rel("quadro educacao (ano)", [](Contexto &c) {
    FiltroAnexoPagamentos f;
    f.inicio = QDate(c.ano, 1, 1);
    f.fim = QDate(c.ano, 12, 31);
    return salva(relatorioAnexoPagamentos(c.dm.conexao(), f, &c.erro), c);
  });
  rel("quadro A (ano)", [](Contexto &c) {
    ParametrosQuadroA p;
    p.inicio = QDate(c.ano, 1, 1);
    p.fim = QDate(c.ano, 12, 31);
    p.ano = QString::number(c.ano);
    return salva(relatorioQuadroA(c.dm.conexao(), p, &c.erro), c);
  });
  return r;
}

// ------------------------------------------------------------------ the child

// Keeps what the item would have shown: a window that fails says why in a
// message.
class Registro final : public MessagePresenter {
public:
  QStringList textos;
  MessageAnswer present(const Message &m) override {
    textos << m.text;
    return MessageAnswer::Ok;
  }
};

// Runs one item, connection open first, and prints
// "RESULTADO ms cpu_ms pico_kb base_kb linhas" or "ERRO reason".
int filho(const QString &nome, bool marca) {
  auto dm = conectaInstalacao();
  if (!dm)
    return 3;
  Registro registro;
  setMessagePresenter(&registro);
  QTemporaryDir dir;
  Contexto c{*dm, dir.filePath(QStringLiteral("item.pdf")),
             dm->qrCliente().value(QStringLiteral("MEXER")).toInt()};
  {
    // The program shows its main window before anything is opened: the
    // styles, fonts and first paint are paid there, not by the item.
    QDialog aquecimento;
    auto *l = new QVBoxLayout(&aquecimento);
    l->addWidget(new QLineEdit(&aquecimento));
    l->addWidget(new QTableView(&aquecimento));
    l->addWidget(new QTreeWidget(&aquecimento));
    l->addWidget(new QPushButton(QStringLiteral("OK"), &aquecimento));
    aquecimento.show();
    QCoreApplication::processEvents();
  }
  if (marca) {
    QSqlQuery q(dm->conexao());
    q.exec(kMarca);
    while (q.next()) {
    }
  }
  for (const Item &i : itens()) {
    if (i.nome != nome)
      continue;
    rusage antes{};
    getrusage(RUSAGE_SELF, &antes);
    const double cpu0 = cpuMs(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    const bool ok = i.executa(c);
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpu = cpuMs(RUSAGE_SELF) - cpu0;
    rusage depois{};
    getrusage(RUSAGE_SELF, &depois);
    if (!ok) {
      std::printf("ERRO %s\n", qUtf8Printable((QStringList{c.erro} + registro.textos).join(QLatin1Char(' ')).simplified()));
      return 1;
    }
    if (!i.janela)
      c.linhas = QFileInfo(c.pdf).size();
    std::printf("RESULTADO %.3f %.3f %ld %ld %lld\n", ms, cpu, depois.ru_maxrss, antes.ru_maxrss,
                static_cast<long long>(c.linhas));
    return 0;
  }
  std::printf("ERRO item desconhecido\n");
  return 2;
}

// ------------------------------------------------------------------ the trace

// A private engine configuration writing an audit trace of every statement.
struct Rastro {
  QTemporaryDir dir;
  QString log;
  bool prepara() {
    const QString raiz = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
    const QString base = qEnvironmentVariable("TCERJ_FB_ROOT", raiz);
    for (const char *f : {"databases.conf", "plugins.conf", "firebird.msg", "plugins", "lib", "UDF"})
      QFile::link(base + QLatin1Char('/') + QLatin1String(f), dir.filePath(QLatin1String(f)));
    // The character sets' library is looked up by its real place: a copy.
    QDir(dir.path()).mkdir(QStringLiteral("intl"));
    for (const QString &f : QDir(base + QStringLiteral("/intl")).entryList(QDir::Files))
      QFile::copy(base + QStringLiteral("/intl/") + f, dir.filePath(QStringLiteral("intl/") + f));
    QDir(dir.path()).mkdir(QStringLiteral("lock"));
    log = dir.filePath(QStringLiteral("trace.log"));
    QFile conf(dir.filePath(QStringLiteral("fbtrace.conf")));
    QFile fb(dir.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly) || !fb.open(QIODevice::WriteOnly))
      return false;
    QTextStream(&conf) << "database = %\n{\n  enabled = true\n  log_filename = " << log
                       << "\n  log_statement_start = true\n  print_plan = false\n  print_perf = false\n"
                          "  max_sql_length = 65000\n  max_arg_length = 65000\n  max_arg_count = 10000\n}\n";
    QTextStream(&fb) << "AuditTraceConfigFile = " << conf.fileName() << "\n";
    return true;
  }
  QProcessEnvironment ambiente() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("FIREBIRD"), dir.path());
    e.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
    return e;
  }
};

// A parameter of the trace ("date, \"2010-03-01\"") as an SQL literal.
QString literal(const QString &tipo, const QString &valor, bool nulo) {
  if (nulo)
    return QStringLiteral("NULL");
  const QString t = tipo.toLower();
  QString v = valor;
  if (t.startsWith(QLatin1String("date")))
    return QStringLiteral("DATE '") + v + QLatin1Char('\'');
  if (t.startsWith(QLatin1String("timestamp")))
    return QStringLiteral("TIMESTAMP '") + v.replace(QLatin1Char('T'), QLatin1Char(' ')) + QLatin1Char('\'');
  if (t.startsWith(QLatin1String("time")))
    return QStringLiteral("TIME '") + v + QLatin1Char('\'');
  if (t.contains(QLatin1String("char")) || t.startsWith(QLatin1String("blob")))
    return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  return v;
}

QString comValores(const QString &sql, const QStringList &valores) {
  QString r;
  int k = 0;
  bool aspas = false;
  for (const QChar ch : sql) {
    if (ch == QLatin1Char('\''))
      aspas = !aspas;
    if (ch == QLatin1Char('?') && !aspas && k < valores.size())
      r += valores[k++];
    else
      r += ch;
  }
  return r;
}

// The statements executed after the mark, their values written in.
QStringList leRastro(const QString &arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  static const QRegularExpression evento(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT"));
  static const QRegularExpression param(QStringLiteral("^param\\d+ = ([^,]+), (?:\"(.*)\"|<NULL>)$"));
  QStringList r;
  bool depoisDaMarca = false;
  for (int i = 0; i < linhas.size(); ++i) {
    if (!linhas[i].contains(QLatin1String("EXECUTE_STATEMENT_START")))
      continue;
    while (i < linhas.size() && !linhas[i].startsWith(QLatin1String("Statement ")))
      ++i;
    i += 2; // the dashes
    // The text up to its first empty line, then its parameters, up to the
    // next event.
    QStringList sql, valores;
    bool noTexto = true;
    for (; i < linhas.size() && !evento.match(linhas[i]).hasMatch(); ++i) {
      if (noTexto && linhas[i].trimmed().isEmpty()) {
        noTexto = false;
        continue;
      }
      if (noTexto) {
        sql << linhas[i];
        continue;
      }
      const auto m = param.match(linhas[i].trimmed());
      if (m.hasMatch())
        valores << literal(m.captured(1), m.captured(2), !m.hasCaptured(2));
    }
    --i;
    const QString texto = sql.join(QLatin1Char('\n'));
    if (texto == kMarca) {
      depoisDaMarca = true;
      continue;
    }
    // Reads only: a write the item made once (the register taking in the
    // signers of KVOR.INI) is not repeated by the floor.
    const QString inicio = texto.trimmed().left(6).toUpper();
    if (depoisDaMarca && (inicio == QLatin1String("SELECT") || inicio.startsWith(QLatin1String("WITH"))))
      r << comValores(texto, valores);
  }
  return r;
}

// ------------------------------------------------------------------ the rounds

struct Medida {
  double ms = -1, cpu = -1;
  long picoKb = 0, baseKb = 0;
  qint64 linhas = 0;
  QString erro;
};

Medida rodaFilho(const QString &programa, const QString &nome, const QProcessEnvironment *ambiente) {
  QProcess p;
  if (ambiente)
    p.setProcessEnvironment(*ambiente);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  QStringList args{QStringLiteral("--filho"), nome};
  if (ambiente)
    args << QStringLiteral("--marca");
  p.start(programa, args);
  p.waitForFinished(-1);
  Medida m;
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  for (const QString &l : saida.split(QLatin1Char('\n'))) {
    if (l.startsWith(QLatin1String("RESULTADO "))) {
      const QStringList c = l.split(QLatin1Char(' '));
      m.ms = c.value(1).toDouble();
      m.cpu = c.value(2).toDouble();
      m.picoKb = c.value(3).toLong();
      m.baseKb = c.value(4).toLong();
      m.linhas = c.value(5).toLongLong();
    } else if (l.startsWith(QLatin1String("ERRO "))) {
      m.erro = l.mid(5);
    }
  }
  if (m.ms < 0 && m.erro.isEmpty())
    m.erro = QStringLiteral("o processo terminou sem resultado: ") + QString::fromUtf8(p.readAllStandardError()).left(400);
  return m;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCommandLineParser p;
  const QCommandLineOption repeticoes(QStringLiteral("repeticoes"), {}, QStringLiteral("R"), QStringLiteral("3"));
  const QCommandLineOption item(QStringLiteral("item"), {}, QStringLiteral("NOME"));
  const QCommandLineOption lista(QStringLiteral("lista"));
  const QCommandLineOption consultas(QStringLiteral("consultas"));
  const QCommandLineOption filhoOpt(QStringLiteral("filho"), {}, QStringLiteral("NOME"));
  const QCommandLineOption marca(QStringLiteral("marca"));
  p.addOptions({repeticoes, item, lista, consultas, filhoOpt, marca});
  p.addHelpOption();
  p.process(app);

  if (p.isSet(filhoOpt))
    return filho(p.value(filhoOpt), p.isSet(marca));
  const QVector<Item> todos = itens();
  if (p.isSet(lista)) {
    for (const Item &i : todos)
      std::printf("%s\n", qUtf8Printable(i.nome));
    return 0;
  }

  QString banco;
  DatabaseLogin login;
  {
    auto dm = conectaInstalacao();
    if (!dm)
      return 3;
    banco = dm->conexao().databaseName();
    login = loginDoBanco();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("Conexao"));
  const int r = qMax(1, p.value(repeticoes).toInt());
  const QStringList escolhidos = p.values(item);
  const QString programa = QCoreApplication::applicationFilePath();
  QTemporaryDir scripts;
  const QString vazio = scripts.filePath(QStringLiteral("vazio.sql"));
  gravaScript(vazio, {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});

  std::printf("%-26s %9s %9s %9s %6s %6s %9s %9s %8s %8s %s\n", "item", "linhas", "piso ms", "tempo ms", "razao",
              "limite", "piso cpu", "cpu ms", "pico MB", "base MB", "");
  int fora = 0;
  for (const Item &i : todos) {
    if (!escolhidos.isEmpty() && !escolhidos.contains(i.nome))
      continue;
    // The statements, from one traced run.
    QStringList sql;
    if (!i.semBanco) {
      Rastro rastro;
      if (!rastro.prepara()) {
        std::fprintf(stderr, "não foi possível preparar o rastro do banco\n");
        return 3;
      }
      const QProcessEnvironment amb = rastro.ambiente();
      const Medida m = rodaFilho(programa, i.nome, &amb);
      if (!m.erro.isEmpty()) {
        std::printf("%-26s falhou: %s\n", qUtf8Printable(i.nome), qUtf8Printable(m.erro));
        ++fora;
        continue;
      }
      sql = leRastro(rastro.log);
      if (p.isSet(consultas))
        for (const QString &s : sql)
          std::fprintf(stderr, "-- %s\n%s;\n", qUtf8Printable(i.nome), qUtf8Printable(s));
    }
    const QString script = scripts.filePath(QStringLiteral("item.sql"));
    gravaScript(script, sql);
    double piso = 1e18, pisoCpu = 1e18;
    Medida melhor;
    melhor.ms = 1e18;
    QString falha;
    for (int k = 0; k < r && falha.isEmpty(); ++k) {
      if (!sql.isEmpty()) {
        const Tempo v = tempoIsql(banco, login, vazio);
        const Tempo t = tempoIsql(banco, login, script);
        if (t.parede < 0 || v.parede < 0) {
          falha = QStringLiteral("isql falhou no script do item");
          break;
        }
        piso = qMin(piso, qMax(0.0, t.parede - v.parede));
        pisoCpu = qMin(pisoCpu, qMax(0.0, t.cpu - v.cpu));
      }
      const Medida m = rodaFilho(programa, i.nome, nullptr);
      if (!m.erro.isEmpty())
        falha = m.erro;
      else if (m.ms < melhor.ms)
        melhor = m;
    }
    if (!falha.isEmpty()) {
      std::printf("%-26s falhou: %s\n", qUtf8Printable(i.nome), qUtf8Printable(falha));
      ++fora;
      continue;
    }
    const double limite = i.janela ? 1.5 : 1.2;
    const bool temPiso = !sql.isEmpty();
    const double razao = temPiso && piso > 0 ? melhor.ms / piso : 0;
    // A floor under a millisecond (isql's start swings by more than the
    // statements cost) gives no ratio: the verdict says so ("sem piso") and
    // only a window's 1 s is judged.
    const bool semRazao = !temPiso || piso < 1;
    const bool dentro = (!i.janela || melhor.ms <= 1000) && (semRazao || razao <= limite);
    if (!dentro)
      ++fora;
    const char *veredito = !dentro ? "FORA" : semRazao ? (i.janela ? "ok (1 s; sem piso)" : "sem piso") : "ok";
    std::printf("%-26s %9lld %9s %9.1f %6s %6.1f %9s %9.1f %8.1f %8.1f %s\n", qUtf8Printable(i.nome),
                static_cast<long long>(melhor.linhas),
                temPiso ? qUtf8Printable(QString::number(piso, 'f', 1)) : "-", melhor.ms,
                temPiso && piso >= 1 ? qUtf8Printable(QString::number(razao, 'f', 2)) : "-", limite,
                temPiso ? qUtf8Printable(QString::number(pisoCpu, 'f', 1)) : "-", melhor.cpu,
                melhor.picoKb / 1024.0, melhor.baseKb / 1024.0, veredito);
    std::fflush(stdout);
  }
  std::printf("linhas: as da janela; de um relatório, os bytes do PDF. Tempos: o melhor de %d rodadas, pelo relógio;\n"
              "cpu: tempo de processador (o do item, todas as suas threads; o do isql, descontada a partida).\n"
              "%d fora do limite.\n",
              r, fora);
  return fora == 0 ? 0 : 1;
}
