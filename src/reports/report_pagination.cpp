#include "reports/detail/report_pagination.h"

#include <QFontMetricsF>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <optional>

#include "formatting/decimal_value.h"
#include "reports/detail/report_expressions.h"
#include "reports/detail/report_support.h"
#include "reports/report_formats.h"

namespace tcerj::detail {

namespace {

bool dinamico(ReportValue v) {
  return v != ReportValue::Constant && v != ReportValue::Field && v != ReportValue::Computed;
}

QString modelo(const QString &t, const QString &valor) {
  if (t.isEmpty())
    return valor;
  QString r = t;
  return r.replace(QLatin1String("%1"), valor);
}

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
    colocaResumo();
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
    if (paginas_.size() > antes.paginas && !fluiBem(antes)) {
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
        p.texts[i] = quebra(p.texts[i], e.fontSpec, e.w - 2 * recuo, altura);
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
    PlacedBand abaixo;
    const bool dividida = y_ + p.height > limite_ + kFolga && !paginaLimpa() && divideNaQuebra(p, abaixo);
    if (y_ + p.height > limite_ + kFolga && !paginaLimpa())
      novaPagina(r);
    if (conta)
      contaLinha(r);
    const auto resolveDinamicos = [&](PlacedBand &f) {
      for (int i = 0; i < b.elements.size(); ++i)
        if (dinamico(b.elements[i].value) && !b.elements[i].growing)
          f.texts[i] = resolve(b.elements[i], r, nivel);
    };
    resolveDinamicos(p);
    if (dividida) {
      // The part above stays on this page; the rest opens the next one.
      acrescenta(std::move(p));
      novaPagina(r);
      p = std::move(abaixo);
      resolveDinamicos(p);
    }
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
    if (conta)
      depoisDoDetalhe_ = int(paginas_.last().size());
  }

  // Whether moving the band whole to the next page would leave more than a
  // third of this page's body empty.
  bool deixariaVazio(double y, double inicioCorpo) const { return limite_ - y > (limite_ - inicioCorpo) / 3; }

  // Divides a band that does not fit at the lowest of its breaks whose part
  // above fits: `p` keeps that part, `abaixo` takes the rest, to open the
  // next page. False (nothing changed) when the band has no such break or
  // moving it whole leaves no more than a third of the page empty.
  bool divideNaQuebra(PlacedBand &p, PlacedBand &abaixo) const {
    const ReportBand &b = *p.band;
    if (b.breaks.isEmpty() || !deixariaVazio(y_, inicioCorpo_))
      return false;
    const int n = b.elements.size();
    double quebra = -1, fimAcima = 0, inicioAbaixo = 0;
    for (const double q : b.breaks) {
      double fim = 0, inicio = std::numeric_limits<double>::max();
      bool acima = false, abaixoDela = false;
      for (int i = 0; i < n; ++i) {
        if (!p.shown[i])
          continue;
        const ReportElement &e = b.elements[i];
        const double topo = e.y + p.offsets[i];
        if (e.y >= q - kFolga) {
          abaixoDela = true;
          inicio = qMin(inicio, topo);
        } else {
          acima = true;
          fim = qMax(fim, topo + qMax(0.0, p.heights[i]));
        }
      }
      if (acima && abaixoDela && y_ + fim <= limite_ + kFolga && q > quebra) {
        quebra = q;
        fimAcima = fim;
        inicioAbaixo = inicio;
      }
    }
    if (quebra < 0)
      return false;
    abaixo = p;
    for (int i = 0; i < n; ++i) {
      const bool acima = b.elements[i].y < quebra - kFolga;
      p.shown[i] = p.shown[i] && acima;
      abaixo.shown[i] = abaixo.shown[i] && !acima;
      if (!acima)
        abaixo.offsets[i] = p.offsets[i] - inicioAbaixo;
    }
    abaixo.height = p.height - inicioAbaixo;
    p.height = fimAcima;
    return true;
  }

  // A kept-together group that ran on to the next page may stay so when
  // starting it again on a new page would leave more than a third of the
  // page it started on empty, and at least one of its rows stays there with
  // its header.
  bool fluiBem(const Estado &antes) const {
    if (!deixariaVazio(antes.y, antes.inicioCorpo))
      return false;
    const QVector<PlacedBand> &pagina = paginas_[antes.paginas - 1];
    for (int i = antes.faixas; i < pagina.size(); ++i)
      if (pagina[i].band == &s_->detail)
        return true;
    return false;
  }

  // The summary after the last row. When it does not fit where it falls and
  // moves to the next page, the totals lines placed after the last row go
  // with it: a last page never holds the summary (the signatures) alone.
  void colocaResumo() {
    const ReportBand &b = d_.summary;
    if (b.isEmpty() || (b.printWhen && !b.printWhen(ultima_)))
      return;
    PlacedBand p = mede(b, ultima_, -1);
    QVector<PlacedBand> &pagina = paginas_.last();
    const int primeira = qMax(depoisDoDetalhe_, 0);
    double leva = 0;
    for (int i = primeira; i < pagina.size(); ++i)
      leva += pagina[i].height;
    const bool cabe = y_ + p.height <= limite_ + kFolga;
    if (cabe || paginaLimpa() || primeira >= pagina.size() || b.breaks.size() > 0
        || leva + p.height > limite_ - inicioCorpo_ + kFolga) {
      coloca(b, ultima_, -1, false);
      return;
    }
    QVector<PlacedBand> levadas(pagina.begin() + primeira, pagina.end());
    pagina.resize(primeira);
    y_ = levadas.first().y;
    novaPagina(ultima_);
    for (PlacedBand &f : levadas)
      acrescenta(std::move(f));
    coloca(b, ultima_, -1, false);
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
    depoisDoDetalhe_ = int(paginas_.last().size());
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
  int depoisDoDetalhe_ = 0; // bands of the open page after its last row
  ReportRow ultima_;
};

} // namespace

void paginaRelatorio(const ReportDefinition &d, std::vector<LinhasSecao> &linhas,
                     const QHash<QString, Total> &totais, QVector<QVector<PlacedBand>> &paginas,
                     PaginasProntas *ouvinte, const std::function<void(int)> &progresso) {
  Paginador(d, linhas, totais, paginas, ouvinte).executa(progresso);
}

} // namespace tcerj::detail
