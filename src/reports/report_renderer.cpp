#include "reports/report_renderer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QMutex>
#include <QTextLayout>
#include <QThread>
#include <QWaitCondition>
#include <algorithm>
#include <optional>
#include <QVarLengthArray>
#include <deque>
#include <limits>
#include <vector>

#include "formatting/decimal_value.h"
#include "platform/file_write.h"
#include "reports/pdf_writer.h"
#include "reports/report_formats.h"

namespace tcerj {

namespace {

// Text is measured once, on a device of this resolution, whatever device it is
// painted on later; growing texts keep the line breaks found here.
constexpr int kDpiMedida = 1200;
constexpr double kFolga = 1e-6;
constexpr double kRecuoMoldura = 0.6; // mm between a frame and its text

const QPaintDevice *dispositivoMedida() {
  static QImage img = [] {
    QImage i(4, 4, QImage::Format_ARGB32);
    i.setDotsPerMeterX(qRound(kDpiMedida / 0.0254));
    i.setDotsPerMeterY(qRound(kDpiMedida / 0.0254));
    return i;
  }();
  return &img;
}

double pxParaMm(double px) { return px * 25.4 / kDpiMedida; }
double mmParaPx(double mm) { return mm * kDpiMedida / 25.4; }

bool dinamico(ReportValue v) {
  return v != ReportValue::Constant && v != ReportValue::Field && v != ReportValue::Computed;
}

QString modelo(const QString &t, const QString &valor) {
  if (t.isEmpty())
    return valor;
  QString r = t;
  return r.replace(QLatin1String("%1"), valor);
}

// Every band of a report: page frame, main body and groups, sections and
// their groups.
void cadaFaixa(const ReportDefinition &d, const std::function<void(const ReportBand &)> &f) {
  for (const ReportBand *b : {&d.pageHeader, &d.title, &d.detail, &d.summary, &d.pageFooter})
    f(*b);
  for (const ReportGroup &g : d.groups) {
    f(g.header);
    f(g.footer);
  }
  for (const ReportSection &s : d.sections) {
    for (const ReportBand *b : {&s.header, &s.columnHeader, &s.detail, &s.footer})
      f(*b);
    for (const ReportGroup &g : s.groups) {
      f(g.header);
      f(g.footer);
    }
  }
}

QString comZeros(int n, int digitos) {
  return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

// Breaks a text into the lines it takes in the given width; returns the text with
// explicit line ends and its height.
QString quebra(const QString &texto, const QFont &fonte, double larguraMm, double &alturaMm) {
  const QFontMetricsF fm(fonte, dispositivoMedida());
  const double largura = mmParaPx(larguraMm);
  QStringList linhas;
  const QStringList paragrafos = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                     .split(QLatin1Char('\n'));
  for (const QString &par : paragrafos) {
    if (par.isEmpty()) {
      linhas << QString();
      continue;
    }
    QTextLayout tl(par, fonte, dispositivoMedida());
    QTextOption opc;
    opc.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opc);
    tl.beginLayout();
    for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
      l.setLineWidth(largura);
      QString pedaco = par.mid(l.textStart(), l.textLength());
      while (pedaco.endsWith(QLatin1Char(' ')))
        pedaco.chop(1);
      linhas << pedaco;
    }
    tl.endLayout();
  }
  alturaMm = pxParaMm(fm.lineSpacing() * linhas.size());
  return linhas.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- expressions over totals

// A parsed expression: numbers, total names, + - * and parentheses.
struct Expressao {
  enum class Tipo { Numero, Nome, Soma, Subtracao, Produto, Negacao } tipo = Tipo::Numero;
  Decimal numero;
  QString nome;
  std::shared_ptr<const Expressao> a, b;
};
using ExprPtr = std::shared_ptr<const Expressao>;

class LeitorExpressao {
public:
  explicit LeitorExpressao(const QString &t) : t_(t) {}

  ExprPtr le(QString *erro) {
    ExprPtr e = soma();
    espacos();
    if (erro_.isEmpty() && i_ < t_.size())
      erro_ = QStringLiteral("caractere inesperado \"%1\"").arg(t_[i_]);
    if (!erro_.isEmpty()) {
      *erro = erro_;
      return nullptr;
    }
    return e;
  }
  QStringList nomes;

private:
  void espacos() {
    while (i_ < t_.size() && t_[i_].isSpace())
      ++i_;
  }
  static ExprPtr no(Expressao::Tipo t, ExprPtr a, ExprPtr b = nullptr) {
    auto e = std::make_shared<Expressao>();
    e->tipo = t;
    e->a = std::move(a);
    e->b = std::move(b);
    return e;
  }
  ExprPtr soma() {
    ExprPtr e = produto();
    for (;;) {
      espacos();
      if (!erro_.isEmpty() || i_ >= t_.size() || (t_[i_] != u'+' && t_[i_] != u'-'))
        return e;
      const bool mais = t_[i_++] == u'+';
      e = no(mais ? Expressao::Tipo::Soma : Expressao::Tipo::Subtracao, e, produto());
    }
  }
  ExprPtr produto() {
    ExprPtr e = fator();
    for (;;) {
      espacos();
      if (!erro_.isEmpty() || i_ >= t_.size() || t_[i_] != u'*')
        return e;
      ++i_;
      e = no(Expressao::Tipo::Produto, e, fator());
    }
  }
  ExprPtr fator() {
    espacos();
    if (i_ >= t_.size()) {
      erro_ = QStringLiteral("expressão incompleta");
      return nullptr;
    }
    const QChar c = t_[i_];
    if (c == u'-') {
      ++i_;
      return no(Expressao::Tipo::Negacao, fator());
    }
    if (c == u'(') {
      ++i_;
      ExprPtr e = soma();
      espacos();
      if (i_ >= t_.size() || t_[i_] != u')') {
        if (erro_.isEmpty())
          erro_ = QStringLiteral("falta fechar um parêntese");
        return nullptr;
      }
      ++i_;
      return e;
    }
    const int ini = i_;
    if (c.isDigit()) {
      while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.'))
        ++i_;
      auto e = std::make_shared<Expressao>();
      const auto v = Decimal::fromText(t_.mid(ini, i_ - ini));
      if (!v)
        erro_ = QStringLiteral("número inválido \"%1\"").arg(t_.mid(ini, i_ - ini));
      e->numero = v.value_or(Decimal());
      return e;
    }
    if (c.isLetter() || c == u'_') {
      while (i_ < t_.size() && (t_[i_].isLetterOrNumber() || t_[i_] == u'_'))
        ++i_;
      auto e = std::make_shared<Expressao>();
      e->tipo = Expressao::Tipo::Nome;
      e->nome = t_.mid(ini, i_ - ini);
      nomes << e->nome;
      return e;
    }
    erro_ = QStringLiteral("caractere inesperado \"%1\"").arg(c);
    return nullptr;
  }

  QString t_;
  int i_ = 0;
  QString erro_;
};

Decimal avalia(const Expressao &e, const std::function<Decimal(const QString &)> &valor) {
  switch (e.tipo) {
  case Expressao::Tipo::Numero: return e.numero;
  case Expressao::Tipo::Nome: return valor(e.nome);
  case Expressao::Tipo::Soma: return avalia(*e.a, valor) + avalia(*e.b, valor);
  case Expressao::Tipo::Subtracao: return avalia(*e.a, valor) - avalia(*e.b, valor);
  case Expressao::Tipo::Produto: return avalia(*e.a, valor) * avalia(*e.b, valor);
  case Expressao::Tipo::Negacao: return -avalia(*e.a, valor);
  }
  return {};
}

// ---------------------------------------------------------------- totals and names

struct Total {
  ReportTotal def;
  int secao = -1; // the section whose rows a column total sums
  ExprPtr expressao;
};

// The totals of a report by name, and the check of every name the report uses
// against its row sources and its totals.
class Nomes {
public:
  Nomes(const ReportDefinition &d, const QVector<std::optional<QStringList>> &colunas)
      : d_(d), colunas_(colunas) {
    for (int s = 0; s < d.sections.size(); ++s)
      for (const ReportTotal &t : d.sections[s].totals)
        registra(t, s);
    for (const ReportTotal &t : d.totals)
      registra(t, -1);
    for (auto it = totais_.begin(); it != totais_.end(); ++it) {
      if (it->def.expression.isEmpty())
        continue;
      LeitorExpressao leitor(it->def.expression);
      QString erro;
      it->expressao = leitor.le(&erro);
      if (!it->expressao) {
        erros_ << QStringLiteral("a expressão do total \"%1\" (%2) é inválida: %3")
                      .arg(it.key(), it->def.expression, erro);
        continue;
      }
      for (const QString &n : leitor.nomes)
        if (!totais_.contains(n))
          erros_ << QStringLiteral("o total \"%1\" usa o total \"%2\", que não foi definido")
                        .arg(it.key(), n);
    }
    for (auto it = totais_.cbegin(); it != totais_.cend(); ++it)
      if (it->expressao && depende(it.key(), it.key(), {}))
        erros_ << QStringLiteral("o total \"%1\" depende de si mesmo").arg(it.key());
    for (int s = 0; s < d.sections.size(); ++s) {
      const ReportSection &sec = d.sections[s];
      confere(sec.header, s);
      confere(sec.columnHeader, s);
      confere(sec.detail, s);
      confere(sec.footer, s);
      for (const ReportGroup &g : sec.groups) {
        if (!g.key && !g.field.isEmpty())
          campo(g.field, s, QStringLiteral("grupo"));
        confere(g.header, s);
        confere(g.footer, s);
      }
    }
    for (const ReportBand *b : {&d.pageHeader, &d.title, &d.summary, &d.pageFooter})
      confere(*b, -1);
  }

  const QHash<QString, Total> &totais() const { return totais_; }
  QString erro() const {
    if (erros_.isEmpty())
      return {};
    QStringList unicos;
    for (const QString &e : erros_)
      if (!unicos.contains(e))
        unicos << e;
    return QStringLiteral("O relatório \"%1\" não pode ser montado: %2.")
        .arg(d_.name, unicos.join(QStringLiteral("; ")));
  }

private:
  void registra(const ReportTotal &t, int secao) {
    if (totais_.contains(t.name)) {
      erros_ << QStringLiteral("o total \"%1\" foi definido duas vezes").arg(t.name);
      return;
    }
    if (t.field.isEmpty() == t.expression.isEmpty()) {
      erros_ << QStringLiteral("o total \"%1\" precisa de uma coluna ou de uma expressão").arg(t.name);
      return;
    }
    totais_.insert(t.name, Total{t, secao, nullptr});
    if (!t.field.isEmpty()) {
      // Column totals of the definition's own list sum the main body.
      if (secao < 0)
        erros_ << QStringLiteral("o total \"%1\" soma a coluna \"%2\", mas o relatório não tem "
                                 "corpo principal (declare-o na sua seção)")
                      .arg(t.name, t.field);
      else
        campo(t.field, secao, QStringLiteral("o total \"%1\"").arg(t.name));
    }
  }

  bool depende(const QString &alvo, const QString &nome, QStringList vistos) const {
    const auto it = totais_.constFind(nome);
    if (it == totais_.cend() || !it->expressao || vistos.contains(nome))
      return false;
    vistos << nome;
    QStringList usados;
    std::function<void(const Expressao &)> junta = [&](const Expressao &e) {
      if (e.tipo == Expressao::Tipo::Nome)
        usados << e.nome;
      if (e.a)
        junta(*e.a);
      if (e.b)
        junta(*e.b);
    };
    junta(*it->expressao);
    for (const QString &u : usados)
      if (u == alvo || depende(alvo, u, vistos))
        return true;
    return false;
  }

  // A column the section's rows (or, outside a section, any section's rows) must have.
  void campo(const QString &nome, int secao, const QString &quem) {
    const auto tem = [&](int s) {
      return !colunas_[s].has_value() ||
             colunas_[s]->contains(nome, Qt::CaseInsensitive);
    };
    if (secao >= 0) {
      if (tem(secao))
        return;
      const QString onde = d_.sections[secao].name.isEmpty()
                               ? QString()
                               : QStringLiteral(" da seção \"%1\"").arg(d_.sections[secao].name);
      erros_ << QStringLiteral("%1 usa o campo \"%2\", que não existe nas linhas%3 (campos: %4)")
                    .arg(quem, nome, onde, colunas_[secao]->join(QStringLiteral(", ")));
      return;
    }
    for (int s = 0; s < colunas_.size(); ++s)
      if (tem(s))
        return;
    erros_ << QStringLiteral("%1 usa o campo \"%2\", que não existe nas linhas do relatório").arg(quem, nome);
  }

  void confere(const ReportBand &b, int secao) {
    for (const ReportElement &e : b.elements) {
      if (e.kind != ReportElement::Kind::Text)
        continue;
      if (e.value == ReportValue::Field || e.value == ReportValue::Sum)
        campo(e.field, secao, e.value == ReportValue::Field ? QStringLiteral("um campo impresso")
                                                            : QStringLiteral("uma soma"));
      else if (e.value == ReportValue::Total && !totais_.contains(e.field))
        erros_ << QStringLiteral("o total impresso \"%1\" não foi definido").arg(e.field);
    }
  }

  const ReportDefinition &d_;
  const QVector<std::optional<QStringList>> &colunas_;
  QHash<QString, Total> totais_;
  QStringList erros_;
};

// The rows of a section, read from its source as the pages need them: a
// source that is still being read (a query fetched on another thread) is laid
// out while its later rows arrive. Rows read stay, at fixed addresses, for the
// group look-ahead and for a group that starts again on a new page, until the
// layout is past them (esquece).
class LinhasSecao {
public:
  explicit LinhasSecao(ReportRowSource *fonte)
      : fonte_(fonte), previstas_(fonte ? fonte->remaining() : 0) {}
  // Whether row i exists, reading up to it.
  bool tem(int i) {
    while (i >= base_ + int(linhas_.size()) && !fim_) {
      ReportRow r;
      if (fonte_ && fonte_->next(r)) {
        ultima_ = r;
        linhas_.push_back(std::move(r));
      } else {
        fim_ = true;
      }
    }
    return i < base_ + int(linhas_.size());
  }
  const ReportRow &operator[](int i) const { return linhas_[size_t(i - base_)]; }
  // Rows before `i` are not needed again.
  void esquece(int i) {
    while (base_ < i && !linhas_.empty()) {
      linhas_.pop_front();
      ++base_;
    }
  }
  // The last row, once every row was read.
  ReportRow ultima() const { return ultima_; }
  // How many rows the source will give; -1 when it cannot tell beforehand.
  int previstas() const { return previstas_; }

private:
  ReportRowSource *fonte_;
  std::deque<ReportRow> linhas_;
  int base_ = 0; // the number of the first row kept
  ReportRow ultima_;
  bool fim_ = false;
  int previstas_;
};

}  // namespace

// Told as the layout is done with pages (it will not touch them again), so
// that they can be drawn while the next ones are laid out.
struct PaginasProntas {
  QMutex trava; // held while the list of pages grows or shrinks
  std::function<void(int)> prontas; // pages [0, n) are done
  std::function<void()> fim;        // the layout ended (also when it failed)
};

namespace {

struct Acumulado {
  QVector<Decimal> somas;  // by position of the column among those summed
  QVector<Decimal> totais; // by position of the column total
  int linhas = 0;

  static Decimal em(const QVector<Decimal> &v, int i) { return i >= 0 && i < v.size() ? v[i] : Decimal(); }
  static void soma(QVector<Decimal> &v, int i, const Decimal &d) {
    if (v.size() <= i)
      v.resize(i + 1);
    v[i] += d;
  }
};

class Paginador {
public:
  Paginador(const ReportDefinition &d, std::vector<LinhasSecao> &linhas,
            const QHash<QString, Total> &totais, QVector<QVector<PlacedBand>> &paginas,
            PaginasProntas *ouvinte)
      : d_(d), linhasSecoes_(linhas), totais_(totais), paginas_(paginas), ouvinte_(ouvinte) {
    QSet<QString> cols;
    cadaFaixa(d, [&cols](const ReportBand &b) {
      for (const ReportElement &e : b.elements)
        if (e.value == ReportValue::Sum)
          cols.insert(e.field.toUpper());
    });
    colunasSoma_ = QStringList(cols.begin(), cols.end());
    for (int i = 0; i < colunasSoma_.size(); ++i)
      indiceSoma_.insert(colunasSoma_[i], i);
    somasDaSecao_.resize(d.sections.size());
    for (auto it = totais.cbegin(); it != totais.cend(); ++it)
      if (!it->def.field.isEmpty() && it->secao >= 0 && it->secao < somasDaSecao_.size()) {
        const int i = int(indiceTotal_.size());
        indiceTotal_.insert(it.key(), i);
        somasDaSecao_[it->secao].append({i, it->def.field});
      }
    const QSizeF papel = d.page.sizeMm();
    alturaPapel_ = papel.height();
    limite_ = alturaPapel_ - d.page.margins.bottom() - d.pageFooter.height;
    for (const LinhasSecao &l : linhas)
      totalLinhas_ = totalLinhas_ < 0 || l.previstas() < 0 ? -1 : totalLinhas_ + l.previstas();
  }

  void executa(const std::function<void(int)> &progresso) {
    progresso_ = progresso;
    ReportRow primeira;
    for (LinhasSecao &l : linhasSecoes_)
      if (l.tem(0)) {
        primeira = l[0];
        break;
      }
    novaPagina(primeira);
    for (int s = 0; s < d_.sections.size(); ++s)
      secao(s);
    s_ = nullptr;
    coloca(d_.summary, ultima_, -1, false);
    fechaPagina();
    protegidas_ = std::numeric_limits<int>::max();
    informa(int(paginas_.size()));
  }

private:
  struct Estado {
    int paginas = 0, faixas = 0;
    double y = 0, inicioCorpo = 0;
    Acumulado relatorio, secao, pagina;
    QVector<Acumulado> grupos;
    int numLinha = 0, numLinhaGrupo = 0;
    ReportRow ultima;
    bool cabecalhoAberto = false, colunasAbertas = false;
    QVector<bool> gruposAbertos;
    QVector<ReportRow> primeiraDoGrupo;
  };

  Estado salva() const {
    return {int(paginas_.size()), int(paginas_.last().size()), y_, inicioCorpo_, relatorio_, secao_,
            pagina_, grupos_, numLinha_, numLinhaGrupo_, ultima_, cabecalhoAberto_, colunasAbertas_,
            gruposAbertos_, primeiraDoGrupo_};
  }
  void restaura(const Estado &e) {
    {
      std::optional<QMutexLocker<QMutex>> l;
      if (ouvinte_)
        l.emplace(&ouvinte_->trava);
      paginas_.resize(e.paginas);
    }
    paginas_.last().resize(e.faixas);
    y_ = e.y;
    inicioCorpo_ = e.inicioCorpo;
    relatorio_ = e.relatorio;
    secao_ = e.secao;
    pagina_ = e.pagina;
    grupos_ = e.grupos;
    numLinha_ = e.numLinha;
    numLinhaGrupo_ = e.numLinhaGrupo;
    ultima_ = e.ultima;
    cabecalhoAberto_ = e.cabecalhoAberto;
    colunasAbertas_ = e.colunasAbertas;
    gruposAbertos_ = e.gruposAbertos;
    primeiraDoGrupo_ = e.primeiraDoGrupo;
  }

  bool paginaLimpa() const { return y_ <= inicioCorpo_ + kFolga; }

  void secao(int indice) {
    s_ = &d_.sections[indice];
    indiceSecao_ = indice;
    colunasVistas_ = nullptr; // the section's totals are found again
    linhas_ = &linhasSecoes_[size_t(indice)];
    const int n = int(s_->groups.size());
    grupos_ = QVector<Acumulado>(n);
    gruposAbertos_ = QVector<bool>(n, false);
    primeiraDoGrupo_ = QVector<ReportRow>(n);
    secao_ = Acumulado{};
    const ReportRow primeira = linhas_->tem(0) ? (*linhas_)[0] : ReportRow();
    if (s_->newPage && !paginaLimpa())
      novaPagina(primeira);
    coloca(s_->header, primeira, -1, false);
    cabecalhoAberto_ = true;
    coloca(s_->columnHeader, primeira, -1, false);
    colunasAbertas_ = true;
    grupo(0, 0, std::numeric_limits<int>::max());
    cabecalhoAberto_ = colunasAbertas_ = false;
    coloca(s_->footer, linhas_->tem(0) ? linhas_->ultima() : primeira, -1, false);
  }

  QString chave(int nivel, int i) const {
    const ReportGroup &g = s_->groups[nivel];
    const ReportRow &r = (*linhas_)[i];
    return g.key ? g.key(r) : formataCampo(r.value(g.field));
  }

  // Rows [ini, fim) share the keys of the groups outside `nivel`; the
  // outermost call goes on to the last row, wherever it is.
  void grupo(int nivel, int ini, int fim) {
    if (nivel == s_->groups.size()) {
      for (int i = ini; i < fim && linhas_->tem(i); ++i) {
        if (nivel == 0)
          linhas_->esquece(i); // no group: the rows placed are done with
        coloca(s_->detail, (*linhas_)[i], nivel - 1, true);
        ++feitas_;
        if (!progresso_)
          continue;
        if (totalLinhas_ > 0)
          progresso_(int(feitas_ * 100LL / totalLinhas_));
        else if (feitas_ % 256 == 0)
          progresso_(-1); // rows still arriving: busy, no percentage
      }
      return;
    }
    for (int i = ini; i < fim && linhas_->tem(i);) {
      int j = i + 1;
      const QString k = chave(nivel, i);
      while (j < fim && linhas_->tem(j) && chave(nivel, j) == k)
        ++j;
      if (nivel == 0)
        linhas_->esquece(i); // the groups before this one are done with
      emiteGrupo(nivel, i, j);
      i = j;
    }
  }

  void emiteGrupo(int nivel, int ini, int fim) {
    const ReportGroup &g = s_->groups[nivel];
    const ReportRow &primeira = (*linhas_)[ini];
    if (g.newPage && !paginaLimpa())
      novaPagina(primeira);
    if (!g.keepTogether || paginaLimpa()) {
      corpoGrupo(nivel, ini, fim);
      return;
    }
    const Estado antes = salva();
    const int feitasAntes = feitas_;
    // The page it starts on may be taken back: not done until it fits.
    const int protegidasAntes = protegidas_;
    protegidas_ = qMin(protegidas_, antes.paginas - 1);
    corpoGrupo(nivel, ini, fim);
    if (paginas_.size() > antes.paginas) {
      // It did not fit where it started: start it again at the top of a new page.
      restaura(antes);
      feitas_ = feitasAntes;
      protegidas_ = protegidasAntes;
      novaPagina(primeira);
      corpoGrupo(nivel, ini, fim);
    }
    protegidas_ = protegidasAntes;
  }

  // Pages before `n` are done with, unless a group that may start again holds them.
  void informa(int n) {
    n = qMin(n, protegidas_);
    if (!ouvinte_ || n <= informadas_)
      return;
    informadas_ = n;
    ouvinte_->prontas(n);
  }

  void corpoGrupo(int nivel, int ini, int fim) {
    const ReportGroup &g = s_->groups[nivel];
    grupos_[nivel] = Acumulado{};
    if (nivel == s_->groups.size() - 1)
      numLinhaGrupo_ = 0;
    coloca(g.header, (*linhas_)[ini], nivel, false);
    gruposAbertos_[nivel] = true;
    primeiraDoGrupo_[nivel] = (*linhas_)[ini];
    grupo(nivel + 1, ini, fim);
    coloca(g.footer, (*linhas_)[fim - 1], nivel, false);
    gruposAbertos_[nivel] = false;
  }

  const Acumulado &acumulado(ReportScope escopo, int nivel) const {
    switch (escopo) {
    case ReportScope::Group:
      if (s_ && nivel >= 0 && nivel < grupos_.size())
        return grupos_[nivel];
      return s_ ? secao_ : relatorio_;
    case ReportScope::Section:
      return s_ ? secao_ : relatorio_;
    case ReportScope::Page:
      return pagina_;
    case ReportScope::Report:
      break;
    }
    return relatorio_;
  }

  Decimal valorTotal(const QString &nome, ReportScope escopo, int nivel, int profundidade = 0) const {
    const auto it = totais_.constFind(nome);
    if (it == totais_.cend() || profundidade > 64)
      return {};
    if (it->expressao)
      return avalia(*it->expressao, [&](const QString &n) {
        return valorTotal(n, escopo, nivel, profundidade + 1);
      });
    // A total of another section read inside this one is its value so far.
    const bool daSecao = s_ && it->secao == indiceSecao_;
    const ReportScope e = daSecao || escopo == ReportScope::Page ? escopo : ReportScope::Report;
    return Acumulado::em(acumulado(e, nivel).totais, indiceTotal_.value(nome, -1));
  }

  static QString numeroImpresso(const Decimal &v, const QString &mascara) {
    return mascara.isEmpty() ? v.exactText() : formataNumero(v, mascara);
  }

  QString resolve(const ReportElement &e, const ReportRow &r, int nivel) const {
    if (e.kind != ReportElement::Kind::Text)
      return QString();
    switch (e.value) {
    case ReportValue::Constant:
      return e.text;
    case ReportValue::Field:
      return modelo(e.text, formataCampo(r.value(e.field), e.mask));
    case ReportValue::Computed:
      return modelo(e.text, e.compute ? e.compute(r) : QString());
    case ReportValue::PageNumber: {
      QString t = e.text.isEmpty() ? QStringLiteral("%1") : e.text;
      return t.replace(QLatin1String("%1"), comZeros(paginas_.size(), e.digits));
    }
    case ReportValue::RowNumber:
      return modelo(e.text, QString::number(numLinha_));
    case ReportValue::GroupRowNumber:
      return modelo(e.text, QString::number(numLinhaGrupo_));
    case ReportValue::Sum:
      return modelo(e.text, numeroImpresso(Acumulado::em(acumulado(e.scope, nivel).somas,
                                                         indiceSoma_.value(e.field.toUpper(), -1)),
                                           e.mask));
    case ReportValue::Count:
      return modelo(e.text, QString::number(acumulado(e.scope, nivel).linhas));
    case ReportValue::Total:
      return modelo(e.text, numeroImpresso(valorTotal(e.field, e.scope, nivel), e.mask));
    }
    return QString();
  }

  // Texts and heights of a band for a row; growing elements push down the
  // elements that start below them, and the band stretches to hold them all.
  PlacedBand mede(const ReportBand &b, const ReportRow &r, int nivel) const {
    PlacedBand p;
    p.band = &b;
    const int n = b.elements.size();
    p.texts.resize(n);
    p.offsets.fill(0, n);
    p.heights.resize(n);
    p.shown.fill(true, n);
    QVarLengthArray<double, 16> crescimento(n);
    std::fill(crescimento.begin(), crescimento.end(), 0.0);
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      p.heights[i] = e.h;
      p.texts[i] = resolve(e, r, nivel);
      if (e.kind == ReportElement::Kind::Text && e.growing) {
        const double recuo = e.frame ? kRecuoMoldura : 0;
        double altura = 0;
        p.texts[i] = quebra(p.texts[i], e.fontSpec.toQFont(), e.w - 2 * recuo, altura);
        altura += 2 * recuo;
        if (altura > e.h) {
          crescimento[i] = altura - e.h;
          p.heights[i] = altura;
        }
      }
    }
    double altura = b.height;
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      for (int g = 0; g < n; ++g) {
        if (g != i && crescimento[g] > 0 && e.y >= b.elements[g].y + b.elements[g].h - kFolga)
          p.offsets[i] = qMax(p.offsets[i], crescimento[g]);
      }
      if (e.kind != ReportElement::Kind::Line)
        altura = qMax(altura, e.y + p.offsets[i] + p.heights[i]);
    }
    const double esticado = altura - b.height;
    if (esticado > 0) {
      for (int i = 0; i < n; ++i)
        if (b.elements[i].stretching && b.elements[i].kind != ReportElement::Kind::Text)
          p.heights[i] += esticado;
    }
    p.height = altura;
    return p;
  }

  void acrescenta(PlacedBand p) {
    p.y = y_;
    y_ += p.height;
    paginas_.last().append(std::move(p));
  }

  void coloca(const ReportBand &b, const ReportRow &r, int nivel, bool conta) {
    const bool imprime = !b.isEmpty() && (!b.printWhen || b.printWhen(r));
    if (!imprime) {
      if (conta)
        contaLinha(r);
      return;
    }
    PlacedBand p = mede(b, r, nivel);
    if (y_ + p.height > limite_ + kFolga && !paginaLimpa())
      novaPagina(r);
    if (conta)
      contaLinha(r);
    for (int i = 0; i < b.elements.size(); ++i)
      if (dinamico(b.elements[i].value) && !b.elements[i].growing)
        p.texts[i] = resolve(b.elements[i], r, nivel);
    // A band taller than a whole page (a long text) runs on over the next pages.
    while (y_ + p.height > limite_ + kFolga) {
      PlacedBand resto;
      if (!divide(p, limite_ - y_, resto))
        break;
      acrescenta(std::move(p));
      novaPagina(r);
      p = std::move(resto);
    }
    acrescenta(std::move(p));
  }

  // Splits a band with growing texts at `altura` mm: `p` keeps the lines that fit
  // (and the fixed elements), `resto` takes the other lines at its top, followed
  // by the elements that lay below them. False when nothing can be split off.
  bool divide(PlacedBand &p, double altura, PlacedBand &resto) const {
    const ReportBand &b = *p.band;
    const int n = b.elements.size();
    resto = p;
    bool dividiu = false;
    QVector<double> alturaResto(n, 0);
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      const bool cresce = e.kind == ReportElement::Kind::Text && e.growing && p.shown[i];
      if (!cresce) {
        resto.shown[i] = false;
        continue;
      }
      const double recuo = e.frame ? kRecuoMoldura : 0;
      const double linha = pxParaMm(QFontMetricsF(e.fontSpec.toQFont(), dispositivoMedida()).lineSpacing());
      const QStringList linhas = p.texts[i].split(QLatin1Char('\n'));
      const double topo = e.y + p.offsets[i];
      const int cabem = qMax(0, int((altura - topo - 2 * recuo + kFolga) / linha));
      if (cabem >= linhas.size()) {
        resto.shown[i] = false;
        continue;
      }
      dividiu = dividiu || cabem > 0 || topo > kFolga;
      p.texts[i] = linhas.mid(0, cabem).join(QLatin1Char('\n'));
      p.heights[i] = cabem * linha + 2 * recuo;
      if (cabem == 0)
        p.shown[i] = false;
      resto.texts[i] = linhas.mid(cabem).join(QLatin1Char('\n'));
      resto.heights[i] = (linhas.size() - cabem) * linha + 2 * recuo;
      resto.offsets[i] = -e.y;
      alturaResto[i] = resto.heights[i];
    }
    if (!dividiu)
      return false;
    // What lay below a growing text goes with the end of the text.
    double total = 0;
    for (int i = 0; i < n; ++i) {
      const ReportElement &e = b.elements[i];
      if (p.offsets[i] > 0 && !(e.kind == ReportElement::Kind::Text && e.growing)) {
        double desloca = 0;
        for (int g = 0; g < n; ++g)
          if (alturaResto[g] > 0 && e.y >= b.elements[g].y + b.elements[g].h - kFolga)
            desloca = qMax(desloca, alturaResto[g] - b.elements[g].y - b.elements[g].h);
        p.shown[i] = false;
        resto.shown[i] = true;
        resto.offsets[i] = desloca;
      }
      if (resto.shown[i])
        total = qMax(total, e.y + resto.offsets[i] + resto.heights[i]);
      else if (e.stretching && p.shown[i])
        p.heights[i] = qMin(p.heights[i], altura - e.y - p.offsets[i]);
    }
    p.height = altura;
    resto.height = total;
    return true;
  }

  void contaLinha(const ReportRow &r) {
    ++numLinha_;
    ++numLinhaGrupo_;
    QVarLengthArray<Acumulado *, 8> alvos{&relatorio_, &pagina_};
    if (s_)
      alvos.append(&secao_);
    for (Acumulado &g : grupos_)
      alvos.append(&g);
    static const QVector<QPair<int, QString>> nenhuma;
    const auto &somas = s_ ? somasDaSecao_[indiceSecao_] : nenhuma;
    // Where the summed columns are in this row: found again only when the
    // row's columns are not those of the row before.
    if (r.columns() != colunasVistas_) {
      colunasVistas_ = r.columns();
      posSomas_.clear();
      for (const QString &c : std::as_const(colunasSoma_))
        posSomas_.append(colunasVistas_ ? colunasVistas_->indexOf(c) : -1);
      posTotais_.clear();
      for (const auto &t : somas)
        posTotais_.append(colunasVistas_ ? colunasVistas_->indexOf(t.second) : -1);
    }
    QVarLengthArray<std::optional<Decimal>, 8> valores;
    for (const int i : std::as_const(posSomas_))
      valores.append(i < 0 ? std::nullopt : Decimal::fromVariant(r.value(i)));
    QVarLengthArray<std::optional<Decimal>, 8> valoresTotais;
    for (const int i : std::as_const(posTotais_))
      valoresTotais.append(i < 0 ? std::nullopt : Decimal::fromVariant(r.value(i)));
    for (Acumulado *a : alvos) {
      ++a->linhas;
      for (int i = 0; i < valores.size(); ++i)
        if (valores[i])
          Acumulado::soma(a->somas, i, *valores[i]);
      for (int i = 0; i < valoresTotais.size() && i < somas.size(); ++i)
        if (valoresTotais[i])
          Acumulado::soma(a->totais, somas[i].first, *valoresTotais[i]);
    }
    ultima_ = r;
  }

  void fechaPagina() {
    if (paginas_.isEmpty() || d_.pageFooter.isEmpty())
      return;
    PlacedBand p = mede(d_.pageFooter, ultima_, int(grupos_.size()) - 1);
    p.y = alturaPapel_ - d_.page.margins.bottom() - d_.pageFooter.height;
    paginas_.last().append(std::move(p));
  }

  void novaPagina(const ReportRow &proxima) {
    fechaPagina();
    {
      std::optional<QMutexLocker<QMutex>> l;
      if (ouvinte_)
        l.emplace(&ouvinte_->trava);
      paginas_.append(QVector<PlacedBand>());
    }
    paginas_.last().reserve(48); // a list's page holds a few dozen lines
    informa(int(paginas_.size()) - 1);
    pagina_ = Acumulado{};
    y_ = d_.page.margins.top();
    if (!d_.pageHeader.isEmpty())
      acrescenta(mede(d_.pageHeader, proxima, int(grupos_.size()) - 1));
    if (paginas_.size() == 1 && !d_.title.isEmpty())
      acrescenta(mede(d_.title, proxima, -1));
    // A section or group that runs on to this page shows its headings again.
    if (s_) {
      if (cabecalhoAberto_ && s_->repeatHeader && !s_->header.isEmpty())
        acrescenta(mede(s_->header, proxima, -1));
      if (colunasAbertas_ && !s_->columnHeader.isEmpty())
        acrescenta(mede(s_->columnHeader, proxima, -1));
      for (int n = 0; n < gruposAbertos_.size(); ++n)
        if (gruposAbertos_[n] && s_->groups[n].repeatHeader && !s_->groups[n].header.isEmpty())
          acrescenta(mede(s_->groups[n].header, primeiraDoGrupo_[n], n));
    }
    inicioCorpo_ = y_;
  }

  const ReportDefinition &d_;
  std::vector<LinhasSecao> &linhasSecoes_;
  const QHash<QString, Total> &totais_;
  QVector<QVector<PlacedBand>> &paginas_;
  PaginasProntas *ouvinte_;
  int informadas_ = 0, protegidas_ = std::numeric_limits<int>::max();
  const ReportSection *s_ = nullptr;
  int indiceSecao_ = -1;
  LinhasSecao *linhas_ = nullptr;
  std::function<void(int)> progresso_;
  int totalLinhas_ = 0, feitas_ = 0;
  QStringList colunasSoma_;
  QHash<QString, int> indiceSoma_, indiceTotal_;
  QVector<QVector<QPair<int, QString>>> somasDaSecao_; // (total, column) per section
  const ReportColumns *colunasVistas_ = nullptr;
  QVarLengthArray<int, 8> posSomas_, posTotais_;
  double alturaPapel_ = 0, limite_ = 0;
  double y_ = 0, inicioCorpo_ = 0;
  Acumulado relatorio_, secao_, pagina_;
  QVector<Acumulado> grupos_;
  QVector<bool> gruposAbertos_;
  QVector<ReportRow> primeiraDoGrupo_;
  bool cabecalhoAberto_ = false, colunasAbertas_ = false;
  int numLinha_ = 0, numLinhaGrupo_ = 0;
  ReportRow ultima_;
};

QPageLayout layoutDaPagina(const ReportPageSetup &s) {
  return QPageLayout(QPageSize(s.size), s.orientation, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

} // namespace

void ReportEngine::build(ReportDocument &doc, ReportDefinition def, ReportRowSource *principal,
                         const std::function<void(int)> &progress, PaginasProntas *ouvinte) {
  if (principal) {
    // The main body is the first section, fed by the rows given.
    ReportSection corpo;
    corpo.groups = std::move(def.groups);
    corpo.detail = std::move(def.detail);
    corpo.rows = std::shared_ptr<ReportRowSource>(principal, [](ReportRowSource *) {});
    QVector<ReportTotal> expressoes;
    for (const ReportTotal &t : std::as_const(def.totals))
      (t.field.isEmpty() ? expressoes : corpo.totals).append(t);
    def.totals = expressoes;
    def.sections.prepend(std::move(corpo));
  }
  def.groups.clear();
  def.detail = ReportBand();
  QVector<std::optional<QStringList>> colunas;
  std::vector<std::shared_ptr<ReportRowSource>> fontes;
  std::vector<LinhasSecao> linhas;
  for (ReportSection &s : def.sections) {
    colunas.append(s.rows ? s.rows->columns() : std::optional<QStringList>(QStringList()));
    linhas.emplace_back(s.rows.get());
    fontes.push_back(std::move(s.rows)); // the document keeps no source
  }
  const Nomes nomes(def, colunas);
  doc.error_ = nomes.erro(); // before the definition moves: the message names it
  doc.def_ = std::make_shared<const ReportDefinition>(std::move(def));
  if (doc.error_.isEmpty())
    Paginador(*doc.def_, linhas, nomes.totais(), doc.pages_, ouvinte).executa(progress);
  if (ouvinte && ouvinte->fim)
    ouvinte->fim();
  if (!doc.error_.isEmpty())
    return;
  // A source that failed midway gives no document: never a report with part
  // of its rows.
  for (const auto &f : fontes)
    if (f && !f->error().isEmpty()) {
      doc.error_ = f->error();
      doc.pages_.clear();
      break;
    }
}

ReportDocument ReportEngine::layout(const ReportDefinition &definition, ReportRowSource &rows,
                                    const std::function<void(int)> &progress) {
  ReportDocument doc;
  build(doc, definition, &rows, progress, nullptr);
  return doc;
}

ReportDocument ReportEngine::layout(const ReportDefinition &definition,
                                    const std::function<void(int)> &progress) {
  ReportDocument doc;
  build(doc, definition, nullptr, progress, nullptr);
  return doc;
}

// What a page is drawn on: the painter of the preview and the printer, or the
// PDF writer. Measures in mm from the paper's top left corner.
class Superficie {
public:
  virtual ~Superficie() = default;
  virtual void preenche(const QRectF &r, const QColor &c) = 0;
  virtual void caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) = 0;
  virtual void linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) = 0;
  virtual void texto(const QRectF &r, const ReportElement &e, const QString &t) = 0;
  virtual void figura(const QRectF &r, const QImage &img) = 0;
  // Whether what does not change in a band (fills, frames, boxes, lines,
  // pictures) is drawn once and placed again wherever the band repeats.
  virtual bool formas() const { return false; }
  // Places the drawing of band `b` (of this height) at `y`, drawing it with
  // `desenho` the first time.
  virtual void forma(const ReportBand *, double, double, const std::function<void()> &desenho) { desenho(); }
};

namespace {

class SuperficiePintor : public Superficie {
public:
  explicit SuperficiePintor(QPainter &p) : p_(p), k_(p.device()->logicalDpiX() / 25.4) {}
  void preenche(const QRectF &r, const QColor &c) override { p_.fillRect(px(r), c); }
  void caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) override {
    p_.setPen(caneta(pena, cor));
    p_.setBrush(fundo.isValid() ? QBrush(fundo) : QBrush(Qt::NoBrush));
    p_.drawRect(px(r));
  }
  void linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) override {
    p_.setPen(caneta(pena, cor));
    p_.drawLine(a * k_, b * k_);
  }
  void texto(const QRectF &r, const ReportElement &e, const QString &t) override {
    p_.setFont(e.fontSpec.toQFont());
    p_.setPen(e.color);
    const int quebraLinhas = e.growing ? 0 : int(Qt::TextWordWrap);
    p_.drawText(px(r), int(e.alignment) | quebraLinhas | Qt::TextDontClip, t);
  }
  void figura(const QRectF &r, const QImage &img) override { p_.drawImage(px(r), img); }

private:
  QRectF px(const QRectF &mm) const {
    return QRectF(mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_);
  }
  QPen caneta(double pena, const QColor &cor) const {
    return pena > 0 ? QPen(cor, pena * k_) : QPen(Qt::NoPen);
  }
  QPainter &p_;
  const double k_;
};

class SuperficiePdf : public Superficie {
public:
  explicit SuperficiePdf(PdfWriter &w) : w_(w) {}
  void preenche(const QRectF &r, const QColor &c) override { w_.fillRect(r, c); }
  void caixa(const QRectF &r, double pena, const QColor &cor, const QColor &fundo) override {
    if (fundo.isValid())
      w_.fillRect(r, fundo);
    w_.strokeRect(r, pena, cor);
  }
  void linha(const QPointF &a, const QPointF &b, double pena, const QColor &cor) override {
    w_.line(a, b, pena, cor);
  }
  void texto(const QRectF &r, const ReportElement &e, const QString &t) override {
    w_.text(r, e.fontSpec, e.alignment, !e.growing, e.color, t);
  }
  void figura(const QRectF &r, const QImage &img) override { w_.image(r, img); }
  bool formas() const override { return true; }
  void forma(const ReportBand *b, double altura, double y, const std::function<void()> &desenho) override {
    const auto chave = qMakePair(b, altura);
    auto it = formas_.constFind(chave);
    if (it == formas_.cend()) {
      w_.beginForm();
      desenho();
      it = formas_.insert(chave, qMakePair(w_.endForm(), y));
    }
    w_.placeForm(it->first, y - it->second);
  }

private:
  PdfWriter &w_;
  QHash<QPair<const ReportBand *, double>, QPair<int, double>> formas_; // (form, y it was drawn at)
};

} // namespace

bool ReportDocument::temContagem(const PlacedBand &f, int i) {
  return f.band->elements[i].value == ReportValue::PageNumber && f.texts[i].contains(QLatin1String("%2"));
}

void ReportDocument::desenha(const QVector<PlacedBand> &pagina, int paginas, Superficie &s, Parte parte) const {
  for (const PlacedBand &f : pagina) {
    // A band drawn as it was laid out (nothing grown, pushed or split off)
    // looks the same every time but for its texts.
    bool igual = s.formas() && parte != Parte::Contagem && qAbs(f.height - f.band->height) < kFolga;
    for (int i = 0; igual && i < f.band->elements.size(); ++i)
      igual = f.shown[i] && f.offsets[i] == 0 && qAbs(f.heights[i] - f.band->elements[i].h) < kFolga;
    if (!igual) {
      desenhaFaixa(f, paginas, s, parte, Camada::Tudo);
      continue;
    }
    s.forma(f.band, f.height, f.y, [&] { desenhaFaixa(f, paginas, s, parte, Camada::Fundo); });
    desenhaFaixa(f, paginas, s, parte, Camada::Textos);
  }
}

void ReportDocument::desenhaFaixa(const PlacedBand &f, int paginas, Superficie &s, Parte parte,
                                  Camada camada) const {
  const double esquerda = def_->page.margins.left();
  const double largura = def_->page.contentWidth();
  const bool fundo = camada != Camada::Textos, textos = camada != Camada::Fundo;
  const ReportBand &b = *f.band;
  if (b.shading.isValid() && parte != Parte::Contagem && fundo)
    s.preenche(QRectF(esquerda, f.y, largura, f.height), b.shading);
  for (int i = 0; i < b.elements.size(); ++i) {
    if (!f.shown[i])
      continue;
    if (parte != Parte::Tudo && temContagem(f, i) != (parte == Parte::Contagem))
      continue;
    const ReportElement &e = b.elements[i];
    const QRectF r(esquerda + e.x, f.y + e.y + f.offsets[i], e.w, f.heights[i]);
    switch (e.kind) {
    case ReportElement::Kind::Text: {
      if (e.fillColor.isValid() && fundo)
        s.preenche(r, e.fillColor);
      if (textos) {
        QString t = f.texts[i];
        if (e.value == ReportValue::PageNumber)
          t.replace(QLatin1String("%2"), comZeros(paginas, e.digits));
        const double recuo = e.frame ? kRecuoMoldura : 0;
        s.texto(r.adjusted(recuo, recuo, -recuo, -recuo), e, t);
      }
      if (e.frame && fundo)
        s.caixa(r, e.penWidth, e.color, QColor());
      break;
    }
    case ReportElement::Kind::Box:
      if (fundo)
        s.caixa(r, e.penWidth, e.color, e.fillColor);
      break;
    case ReportElement::Kind::Line:
      if (fundo)
        s.linha(r.topLeft(), QPointF(r.left() + e.w, r.top() + f.heights[i]), e.penWidth, e.color);
      break;
    case ReportElement::Kind::Image:
      if (fundo && !e.picture.isNull()) {
        QSizeF t = e.picture.size();
        t.scale(r.size(), Qt::KeepAspectRatio);
        s.figura(QRectF(r.topLeft(), t), e.picture);
      }
      break;
    }
  }
}

void ReportDocument::paintPage(QPainter &p, int indice) const {
  if (!def_ || indice < 0 || indice >= pages_.size())
    return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  SuperficiePintor s(p);
  desenha(pages_[indice], int(pages_.size()), s, Parte::Tudo);
  p.restore();
}

QImage ReportDocument::pageImage(int indice, int dpi) const {
  const QSizeF mm = def_ ? def_->page.sizeMm() : QSizeF(210, 297);
  QImage img(qMax(1, qRound(mm.width() * dpi / 25.4)), qMax(1, qRound(mm.height() * dpi / 25.4)),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(p, indice);
  return img;
}

bool ReportDocument::writePdf(const QString &path, QString *error) const {
  if (!error_.isEmpty() || !def_) {
    if (error)
      *error = error_.isEmpty() ? QStringLiteral("Relatório vazio.") : error_;
    return false;
  }
  // Written in memory, then to the file whole: a full disk leaves no half PDF
  // in place of an older one.
  PdfWriter w;
  w.setTitle(def_->name);
  w.setCreator(QStringLiteral("TCE-RJ"));
  SuperficiePdf s(w);
  const QSizeF papel = def_->page.sizeMm();
  for (int i = 0; i < pages_.size(); ++i) {
    w.beginPage(papel);
    desenha(pages_[i], int(pages_.size()), s, Parte::Tudo);
    w.endPage();
  }
  return writeFileWhole(path, w.finish(), error);
}

bool ReportEngine::writePdf(const ReportDefinition &definition, ReportRowSource *rows, const QString &path,
                            QString *error) {
  ReportDocument doc;
  PdfWriter w;
  w.setTitle(definition.name);
  w.setCreator(QStringLiteral("TCE-RJ"));
  const QSizeF papel = definition.page.sizeMm();
  // Every font the report can print, loaded here: the pages are drawn on
  // another thread.
  cadaFaixa(definition, [&w](const ReportBand &b) {
    for (const ReportElement &e : b.elements)
      if (e.kind == ReportElement::Kind::Text)
        w.prepareFont(e.fontSpec);
  });
  w.fixFonts();
  PaginasProntas ouvinte;
  QWaitCondition chegou;
  int prontas = 0;
  bool fim = false;
  std::unique_ptr<QThread> desenhista;
  // Draws each page as the layout is done with it; the page count waits.
  const auto desenhaProntas = [&] {
    SuperficiePdf s(w);
    for (int feita = 0;; ++feita) {
      QVector<PlacedBand> pagina;
      {
        QMutexLocker l(&ouvinte.trava);
        while (feita >= prontas && !fim)
          chegou.wait(&ouvinte.trava);
        if (feita >= prontas)
          return;
        pagina = doc.pages_[feita]; // shares the bands: the layout does not touch them again
      }
      w.beginPage(papel);
      doc.desenha(pagina, 0, s, ReportDocument::Parte::SemContagem);
      w.endPage();
      // Drawn: only what holds the page count is still needed.
      QVector<PlacedBand> resto;
      for (const PlacedBand &f : std::as_const(pagina))
        for (int k = 0; k < f.band->elements.size(); ++k)
          if (f.shown[k] && ReportDocument::temContagem(f, k)) {
            resto.append(f);
            break;
          }
      pagina = {};
      QMutexLocker l(&ouvinte.trava);
      doc.pages_[feita] = std::move(resto);
    }
  };
  ouvinte.prontas = [&](int n) {
    if (!desenhista) {
      desenhista.reset(QThread::create(desenhaProntas));
      desenhista->setObjectName(QStringLiteral("tcerj-pdf"));
      desenhista->start();
    }
    QMutexLocker l(&ouvinte.trava);
    prontas = n;
    chegou.wakeAll();
  };
  ouvinte.fim = [&] {
    {
      QMutexLocker l(&ouvinte.trava);
      fim = true;
      chegou.wakeAll();
    }
    if (desenhista)
      desenhista->wait();
  };
  build(doc, definition, rows, {}, &ouvinte);
  if (!doc.ok()) {
    if (error)
      *error = doc.error_.isEmpty() ? QStringLiteral("Relatório vazio.") : doc.error_;
    return false;
  }
  SuperficiePdf s(w);
  const int paginas = int(doc.pages_.size());
  for (int i = 0; i < paginas; ++i) {
    const QVector<PlacedBand> &pagina = doc.pages_[i]; // the bands that hold the count
    if (pagina.isEmpty())
      continue;
    w.continuePage(i);
    doc.desenha(pagina, paginas, s, ReportDocument::Parte::Contagem);
    w.endPage();
  }
  return writeFileWhole(path, w.finish(), error);
}

QPageLayout ReportDocument::pageLayout() const {
  return def_ ? layoutDaPagina(def_->page) : QPageLayout();
}

bool salvaPdf(const ReportDefinition &definition, ReportRowSource &rows, const QString &path,
              QString *error) {
  return ReportEngine::writePdf(definition, &rows, path, error);
}

bool salvaPdf(const ReportDefinition &definition, const QString &path, QString *error) {
  return ReportEngine::writePdf(definition, nullptr, path, error);
}

} // namespace tcerj
