/*
 * Reads court files back byte by byte and tests every line against its layout's field table,
 * gathering findings into a ResultadoConferencia. A Conferencia is built once per check from the
 * parameters, and then one of its two executa paths runs. One path takes the files a run just
 * wrote together with their layouts. The other walks the layout registry and matches the folder's
 * file names without regard to case. Each file goes through tabelaDe, the line split in
 * confereArquivo, confereLinha and confereCampo, and every finding passes through acha, which caps
 * findings per file; the units and periods seen in each file are merged into folder-wide sets that
 * conclui sorts.
 */
#include "generation/check/court_file_check.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>

#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "generation/generation_run.h"
#include "generation/layouts/layout_registry.h"
#include "relationships/court_tables.h"

namespace tcerj {

namespace {

// A field of a layout's table, placed in the line.
struct CampoDaLinha {
  int inicio; // offset in the line, from 0
  // Width in bytes; tabelaDe refuses a table whose widths do not add up to the record width.
  int largura;
  FieldKind tipo;
};

// Fields lie end to end from offset 0, and largura is the record width without CR LF.
struct TabelaDeCampos {
  int largura = 0;
  QList<CampoDaLinha> campos;
};

bool digito(char c) { return c >= '0' && c <= '9'; }
bool brancos(const char *p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != ' ')
      return false;
  return true;
}
// False for n == 0, so a zero-width date, period or year never passes as digits.
bool digitos(const char *p, int n) {
  for (int i = 0; i < n; ++i)
    if (!digito(p[i]))
      return false;
  return n > 0;
}
// Trusts its input to be digits: callers test digitos first. For example, "0310" gives 310.
int numeroDe(const char *p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i)
    v = v * 10 + (p[i] - '0');
  return v;
}
// FORMATA_NUMERO: digits right-aligned with spaces, or all blank.
bool numeroAlinhado(const char *p, int n) {
  // Leading blanks are skipped, then only digits may follow: "  42" passes, " 4 2" fails, and an
  // all-blank field passes because i reaches n.
  int i = 0;
  while (i < n && p[i] == ' ')
    ++i;
  for (; i < n; ++i)
    if (!digito(p[i]))
      return false;
  return true;
}
// FORMATA_VALOR: zero-filled digits, a minus in front of a negative amount.
bool valorValido(const char *p, int n) {
  // "-0012" is tested as "0012"; a lone "-" of width 1 falls through to digitos and fails.
  if (n > 1 && p[0] == '-')
    return digitos(p + 1, n - 1);
  return digitos(p, n);
}
// Bytes that code page 1252 prints: no control character, none of the five
// positions it leaves undefined.
bool imprimivel(unsigned char b) {
  // Tab, CR and LF are below 0x20, so a stray one inside a record is reported too.
  return !(b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
}

// For example, (3, 2010) gives "03/2010", the form that m_periodo holds and that conclui sorts.
QString periodo(int mes, int ano) { return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano); }

// Holds the whole state of one check. Each public entry builds a fresh object and calls executa
// once, and m_r accumulates across all files.
class Conferencia {
public:
  Conferencia(const QString &pasta, const ParametrosConferencia &p) : m_p(p) {
    m_r.pasta = pasta;
    EntradasGeracao e;
    e.mes = p.mes;
    e.unidade = p.unidade;
    e.ignorarContas = p.ignorarContas;
    // The context that the layouts' widths, field tables and existence for the exercise are read
    // from.
    m_ctx = contextoDe(QSqlDatabase(), e, p.exercicio);
    // An empty unit turns off the per-field comparison, which leaves only the mix of units
    // reported by resumo.
    m_unidade = p.unidade.trimmed().isEmpty() ? QByteArray() : FORMATA_NUMERO(p.unidade, 4).toLatin1();
    m_periodo = periodo(p.mes, p.exercicio);
  }

  // Each file is taken with the layout given, and no existence test is made for the exercise. The
  // per-file sets are merged after each file because confereArquivo clears them first.
  ResultadoConferencia executa(const QList<ArquivoGerado> &arquivos) {
    for (const ArquivoGerado &a : arquivos) {
      m_r.arquivos << a.layout->arquivo;
      confereArquivo(a.layout->arquivo, a.caminho, *a.layout);
      m_unidades.unite(m_unidadesDoArquivo);
      m_periodos.unite(m_periodosDoArquivo);
    }
    return conclui();
  }

  ResultadoConferencia executa(const QStringList &somente) {
    QDir dir(m_r.pasta);
    // A missing folder gives one folder-wide finding, and m_r returns without conclui, so unidades
    // and periodos stay empty.
    if (m_r.pasta.trimmed().isEmpty() || !dir.exists()) {
      acha({}, 0, nullptr, 0, QStringLiteral("A pasta \"%1\" não existe.").arg(m_r.pasta), {});
      return m_r;
    }
    // The folder's files by name without regard to case: a set copied from
    // another system may change it.
    QHash<QString, QString> presentes;
    // If two names differ only in case, the later one replaces the earlier in the map.
    for (const QString &nome : dir.entryList(QDir::Files))
      presentes.insert(nome.toLower(), nome);
    QSet<QString> pedidos;
    for (const QString &s : somente)
      pedidos.insert(s.toLower());

    for (const EntradaRegistro &e : registroDeLayouts()) {
      const QString chave = e.arquivo.toLower();
      // With a list of names, only the registry entries named there are checked, still in registry
      // order.
      if (!somente.isEmpty() && !pedidos.contains(chave))
        continue;
      const auto achado = presentes.constFind(chave);
      // A registry entry without a layout yields only a warning, and only when its file is
      // present.
      if (!e.layout) {
        if (achado != presentes.constEnd())
          m_r.avisos
              << QStringLiteral("%1: leiaute que esta versão não gera; o arquivo não foi conferido.").arg(*achado);
        continue;
      }
      const bool existe = e.layout->existeEm(m_ctx);
      // An absent file is listed as missing only when its layout exists this exercise and the
      // whole folder is being checked.
      if (achado == presentes.constEnd()) {
        if (existe && somente.isEmpty())
          m_r.ausentes << e.arquivo;
        continue;
      }
      const QString arquivo = *achado;
      m_r.arquivos << arquivo;
      // A file for a layout absent from the exercise counts among the files read but is not
      // opened.
      if (!existe) {
        acha(arquivo, 0, nullptr, 0,
             QStringLiteral("O leiaute \"%1\" não existe no exercício %2: este arquivo não deve ser enviado.")
                 .arg(e.titulo)
                 .arg(m_p.exercicio),
             {});
        continue;
      }
      confereArquivo(arquivo, dir.filePath(arquivo), *e.layout);
      m_unidades.unite(m_unidadesDoArquivo);
      m_periodos.unite(m_periodosDoArquivo);
    }
    return conclui();
  }

private:
  // Periods sort on year then month: "12/2009" keys as "200912" and "03/2010" as "201003", so
  // 12/2009 comes first.
  ResultadoConferencia conclui() {
    m_r.unidades = QStringList(m_unidades.begin(), m_unidades.end());
    m_r.unidades.sort();
    m_r.periodos = QStringList(m_periodos.begin(), m_periodos.end());
    // By year, then month.
    std::sort(m_r.periodos.begin(), m_r.periodos.end(),
              [](const QString &a, const QString &b) { return a.mid(3) + a.left(2) < b.mid(3) + b.left(2); });
    return m_r;
  }

  // The layout's field table for this exercise: described once.
  std::optional<TabelaDeCampos> tabelaDe(const QString &arquivo, const Layout &layout) {
    // Starts are running sums: widths 4, 6 and 8 give starts 0, 4 and 10 and a total of 18, which
    // must equal largura, or every offset would be wrong.
    TabelaDeCampos t;
    try {
      t.largura = layout.largura(m_ctx);
      int inicio = 0;
      for (const Field &f : camposDoLayout(layout, m_ctx)) {
        t.campos << CampoDaLinha{inicio, f.largura, f.tipo};
        inicio += f.largura;
      }
      if (inicio != t.largura) {
        acha(arquivo, 0, nullptr, 0,
             QStringLiteral("A tabela de campos do leiaute \"%1\" soma %2 caracteres e o registro tem %3 "
                            "(erro do programa): o arquivo não foi conferido.")
                 .arg(layout.titulo)
                 .arg(inicio)
                 .arg(t.largura),
             {});
        return std::nullopt;
      }
    } catch (const ErroGeracao &e) {
      acha(arquivo, 0, nullptr, 0,
           QStringLiteral("A tabela de campos do leiaute \"%1\" não pôde ser lida (erro do programa): %2")
               .arg(layout.titulo, e.mensagem()),
           {});
      return std::nullopt;
    }
    return t;
  }

  void confereArquivo(const QString &arquivo, const QString &caminho, const Layout &layout) {
    // The cap and the sets are per file, so they are reset before any early return; a file that is
    // not read contributes no units or periods.
    m_achadosDoArquivo = 0;
    m_unidadesDoArquivo.clear();
    m_periodosDoArquivo.clear();
    const auto tabela = tabelaDe(arquivo, layout);
    if (!tabela)
      return;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
      acha(arquivo, 0, nullptr, 0, QStringLiteral("O arquivo não pôde ser lido: %1").arg(f.errorString()), {});
      return;
    }
    const QByteArray bytes = f.readAll();
    // readAll reports no failure itself, so the device error is checked after it.
    if (f.error() != QFileDevice::NoError) {
      acha(arquivo, 0, nullptr, 0, QStringLiteral("O arquivo não pôde ser lido: %1").arg(f.errorString()), {});
      return;
    }
    if (bytes.isEmpty()) {
      acha(arquivo, 0, nullptr, 0, QStringLiteral("Arquivo vazio: um mês sem registros não tem arquivo."), {});
      return;
    }
    const char *dados = bytes.constData();
    const qsizetype total = bytes.size();
    qsizetype inicio = 0;
    qint64 numero = 0;
    while (inicio < total) {
      ++numero;
      const char *fimDaLinha = static_cast<const char *>(memchr(dados + inicio, '\n', size_t(total - inicio)));
      qsizetype fim = fimDaLinha ? fimDaLinha - dados : total; // position of LF, or the end
      qsizetype conteudo = fim - inicio;
      // A trailing CR is still stripped here, so the width test sees only the record's content.
      if (!fimDaLinha) {
        acha(arquivo, numero, nullptr, 0, QStringLiteral("A última linha não termina em CR LF."), {});
        if (conteudo > 0 && dados[fim - 1] == '\r')
          --conteudo;
      } else if (conteudo > 0 && dados[fim - 1] == '\r') {
        --conteudo;
      } else {
        // A line ending in LF alone is still checked, and its content keeps every byte before the
        // LF.
        acha(arquivo, numero, nullptr, 0, QStringLiteral("A linha termina só em LF, sem o CR."), {});
      }
      confereLinha(arquivo, numero, dados + inicio, int(conteudo), *tabela);
      inicio = fim + 1;
    }
    // Every line read is counted, faulty ones included.
    m_r.linhas += numero;
  }

  void confereLinha(const QString &arquivo, qint64 numero, const char *linha, int n, const TabelaDeCampos &t) {
    // With a wrong width, the field offsets mean nothing, so no field of the line is tested.
    if (n != t.largura) {
      acha(arquivo, numero, nullptr, 0,
           QStringLiteral("A linha tem %1 caracteres; o leiaute tem %2.").arg(n).arg(t.largura), {});
      return;
    }
    for (int i = 0; i < n; ++i) {
      const auto b = static_cast<unsigned char>(linha[i]);
      if (!imprimivel(b)) {
        const CampoDaLinha *c = campoDaColuna(t, i);
        // The field number is the 1-based position of the field that holds the column, found by
        // pointer difference within the table.
        acha(arquivo, numero, c, int(c - t.campos.constData()) + 1,
             QStringLiteral("Caractere que a página de código 1252 não imprime (byte %1) na coluna %2.")
                 .arg(QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')))
                 .arg(i + 1),
             linha);
        break; // one per line: the rest of the line is most likely the same fault
      }
    }
    // Field checks run even after a non-printing byte was reported.
    for (qsizetype k = 0; k < t.campos.size(); ++k)
      confereCampo(arquivo, numero, t.campos[k], int(k) + 1, linha);
  }

  // Linear search by column. The last field is the fallback for a column outside every range.
  const CampoDaLinha *campoDaColuna(const TabelaDeCampos &t, int coluna) const {
    for (const CampoDaLinha &c : t.campos)
      if (coluna >= c.inicio && coluna < c.inicio + c.largura)
        return &c;
    return &t.campos.constLast();
  }

  void confereCampo(const QString &arquivo, qint64 numero, const CampoDaLinha &c, int indice, const char *linha) {
    const char *p = linha + c.inicio;
    const int n = c.largura;
    // dado marks a code the court's tables reject, which resumo counts apart from file faults.
    const auto falha = [&](const QString &texto, bool dado = false) {
      acha(arquivo, numero, &c, indice, texto, linha, dado);
    };
    switch (c.tipo) {
    case FieldKind::Text: return;
    case FieldKind::Blank:
      if (!brancos(p, n))
        falha(QStringLiteral("Campo que o leiaute deixa em branco com conteúdo."));
      return;
    case FieldKind::Number:
      if (!numeroAlinhado(p, n))
        falha(QStringLiteral("Campo numérico com caracteres que não são dígitos."));
      return;
    case FieldKind::Amount:
      if (!valorValido(p, n))
        falha(QStringLiteral("Valor com caracteres que não são dígitos (o sinal de menos só vai no início)."));
      return;
    // All blanks are accepted. Otherwise the field is DDMMYYYY: "31022010" reads as day 31, month
    // 2, year 2010, which QDate rejects.
    case FieldKind::Date:
      if (brancos(p, n))
        return;
      if (n != 8 || !digitos(p, 8) || !QDate(numeroDe(p + 4, 4), numeroDe(p + 2, 2), numeroDe(p, 2)).isValid())
        falha(QStringLiteral("Data inválida (o leiaute pede DDMMAAAA)."));
      return;
    case FieldKind::Competence:
    case FieldKind::ReferencePeriod: {
      // A record's own competence may be of an earlier month (a bidding's);
      // only the reference period must be the one chosen.
      if (c.tipo == FieldKind::Competence && brancos(p, n))
        return;
      // "201003" gives ano 2010 and mes 3. A wrong width, non-digits or year 0000 leave ano at 0,
      // so mes is 0 and the range test fails.
      const int ano = n == 6 && digitos(p, 6) ? numeroDe(p, 4) : 0;
      const int mes = ano ? numeroDe(p + 4, 2) : 0;
      if (mes < 1 || mes > 12) {
        falha(QStringLiteral("Período inválido (o leiaute pede AAAAMM)."));
        return;
      }
      if (c.tipo == FieldKind::Competence)
        return;
      // Only reference periods are recorded and compared: "201003" becomes "03/2010".
      const QString lido = periodo(mes, ano);
      m_periodosDoArquivo.insert(lido);
      if (lido != m_periodo)
        falha(QStringLiteral("Período de referência %1; o escolhido é %2.").arg(lido, m_periodo));
      return;
    }
    case FieldKind::ReferenceYear:
      if (n != 4 || !digitos(p, 4))
        falha(QStringLiteral("Ano de referência inválido."));
      else if (numeroDe(p, 4) != m_p.exercicio)
        falha(QStringLiteral("Ano de referência %1; o escolhido é %2.").arg(numeroDe(p, 4)).arg(m_p.exercicio));
      return;
    case FieldKind::Unit: {
      const QByteArray lida = QByteArray::fromRawData(p, n);
      // Blanks pass numeroAlinhado, so an all-blank unit is refused separately.
      if (!numeroAlinhado(p, n) || brancos(p, n)) {
        falha(QStringLiteral("Código da unidade gestora inválido."));
        return;
      }
      m_unidadesDoArquivo.insert(QString::fromLatin1(lida).trimmed());
      // Bytes are compared as they stand, leading blanks included, so a unit must have the same
      // alignment as m_unidade.
      if (!m_unidade.isEmpty() && lida != m_unidade)
        falha(QStringLiteral("Unidade gestora %1; a da entidade escolhida é %2.")
                  .arg(QString::fromLatin1(lida).trimmed(), QString::fromLatin1(m_unidade).trimmed()));
      return;
    }
    case FieldKind::ExpenseItem:
    case FieldKind::RevenueItem:
    case FieldKind::RevenueCode: confereCodigo(c, p, n, falha); return;
    }
  }

  template <typename Falha>
  void confereCodigo(const CampoDaLinha &c, const char *p, int n, const Falha &falha) {
    const bool despesa = c.tipo == FieldKind::ExpenseItem;
    const TabelaDoTribunal *tabela =
        tabelaDoTribunal(despesa ? TabelaTribunal::EspDespesa : TabelaTribunal::EspReceita);
    if (!tabela)
      return;
    const QString codigo = QString::fromLatin1(p, n).trimmed();
    QHash<QString, QString> &vistos = m_codigos[int(c.tipo)];
    auto it = vistos.constFind(codigo);
    if (it == vistos.constEnd()) {
      QString erro;
      if (c.tipo == FieldKind::ExpenseItem) {
        // An expense code is looked up by SO_NUMEROS of its first 8 characters.
        if (!tabela->tipoDe(SO_NUMEROS(codigo.left(8))))
          erro = QStringLiteral("Código %1 ausente da tabela de especificação da despesa do TCE.").arg(codigo);
      } else if (c.tipo == FieldKind::RevenueItem) {
        if (!tabela->tipoDe(codigo))
          erro = QStringLiteral("Código %1 ausente da tabela de especificação da receita do TCE.").arg(codigo);
      } else {
        // A revenue code is mapped to its item, which fails only when the item has a TIPO and that
        // TIPO is not "1"; an item absent from the table passes.
        const QString item = DEVOLVE_ITEM(codigo, *tabela);
        const auto tipo = tabela->tipoDe(SO_NUMEROS(item.left(8)));
        if (tipo && *tipo != QLatin1String("1"))
          erro = QStringLiteral("O item %1 da tabela da receita do TCE, do código %2, não recebe previsão (TIPO %3).")
                     .arg(item, codigo, *tipo);
      }
      it = vistos.insert(codigo, erro);
    }
    if (!it->isEmpty())
      falha(*it, true);
  }

  const TabelaDoTribunal *tabelaDoTribunal(TabelaTribunal t) {
    // Each table is tried at most once per check. A failure adds one warning and then yields null
    // for the rest of the check.
    auto &cache = t == TabelaTribunal::EspDespesa ? m_despesa : m_receita;
    if (!cache.tentada) {
      cache.tentada = true;
      auto tabela = std::make_unique<TabelaDoTribunal>(t);
      QString erro;
      if (!tabela->carrega(&erro))
        m_r.avisos << QStringLiteral("%1: os códigos não foram conferidos. %2").arg(definicaoTabela(t).nome, erro);
      else if (!tabela->existe())
        m_r.avisos << QStringLiteral("%1: o arquivo %2 não foi encontrado; os códigos não foram conferidos.")
                          .arg(definicaoTabela(t).nome, arquivoTabela(t));
      else
        cache.tabela = std::move(tabela);
    }
    return cache.tabela.get();
  }

  void acha(const QString &arquivo, qint64 linha, const CampoDaLinha *c, int indice, const QString &descricao,
            const char *texto, bool dado = false) {
    // Findings that name a file count toward kAchadosPorArquivo, and past it they only add to
    // omitidos: with the limit at 200, the 201st finding onward is not listed. Folder-wide
    // findings, which have an empty file name, are never capped.
    if (!arquivo.isEmpty() && ++m_achadosDoArquivo > kAchadosPorArquivo) {
      ++m_r.omitidos;
      return;
    }
    AchadoConferencia a;
    a.arquivo = arquivo;
    a.linha = linha;
    a.descricao = descricao;
    a.erroDeDado = dado;
    // Column is 1-based, and the content is the field's bytes cut from the line text when that
    // text is given.
    if (c) {
      a.campo = indice;
      a.coluna = c->inicio + 1;
      a.largura = c->largura;
      a.tipo = c->tipo;
      if (texto)
        a.conteudo = QString::fromLatin1(texto + c->inicio, c->largura);
    }
    m_r.achados << a;
  }

  struct TabelaCarregada {
    // Separates "not yet tried" from "tried and failed", so a failed load is not repeated.
    bool tentada = false;
    std::unique_ptr<TabelaDoTribunal> tabela;
  };

  ParametrosConferencia m_p;
  ResultadoConferencia m_r;
  ContextoGeracao m_ctx;
  QByteArray m_unidade;
  QString m_periodo;
  int m_achadosDoArquivo = 0;
  // The per-file sets are cleared for each file and merged into the folder-wide pair after it.
  QSet<QString> m_unidadesDoArquivo, m_periodosDoArquivo, m_unidades, m_periodos;
  TabelaCarregada m_despesa, m_receita;
  // One code cache per field kind, indexed by the FieldKind value.
  QHash<QString, QString> m_codigos[16];
};

} // namespace

// A fresh Conferencia for each call, so no state carries between checks.
ResultadoConferencia confereArquivos(const QString &pasta, const ParametrosConferencia &p, const QStringList &somente) {
  return Conferencia(pasta, p).executa(somente);
}

ResultadoConferencia confereArquivos(const QString &pasta, const ParametrosConferencia &p,
                                     const QList<ArquivoGerado> &arquivos) {
  return Conferencia(pasta, p).executa(arquivos);
}

QString nomeDoTipo(FieldKind tipo) {
  switch (tipo) {
  case FieldKind::Text: return QStringLiteral("texto");
  case FieldKind::Blank: return QStringLiteral("brancos");
  case FieldKind::Number: return QStringLiteral("número");
  case FieldKind::Amount: return QStringLiteral("valor");
  case FieldKind::Date: return QStringLiteral("data");
  case FieldKind::Competence: return QStringLiteral("competência");
  case FieldKind::Unit: return QStringLiteral("unidade gestora");
  case FieldKind::ReferenceYear: return QStringLiteral("ano de referência");
  case FieldKind::ReferencePeriod: return QStringLiteral("período de referência");
  case FieldKind::ExpenseItem: return QStringLiteral("item da despesa");
  case FieldKind::RevenueItem: return QStringLiteral("item da receita");
  case FieldKind::RevenueCode: return QStringLiteral("código da receita");
  }
  return {};
}

// Campo 6 at coluna 127 with largura 8 gives "colunas 127 a 134".
QString AchadoConferencia::nomeDoCampo() const {
  if (campo <= 0)
    return {};
  return QStringLiteral("campo %1 (%2, colunas %3 a %4)")
      .arg(campo)
      .arg(nomeDoTipo(tipo))
      .arg(coluna)
      .arg(coluna + largura - 1);
}

QString AchadoConferencia::texto() const {
  QStringList partes;
  // Findings without a file name are about the folder and are labelled "Pasta".
  partes << (arquivo.isEmpty() ? QStringLiteral("Pasta") : arquivo);
  if (linha > 0)
    partes << QStringLiteral("linha %1").arg(linha);
  if (campo > 0)
    partes << nomeDoCampo() + QStringLiteral(" \"%1\"").arg(conteudo);
  return partes.join(QStringLiteral(", ")) + QStringLiteral(": ") + descricao
         + (erroDeDado ? QStringLiteral(" (erro nos dados)") : QString());
}

qint64 ResultadoConferencia::errosDeDados() const {
  return std::count_if(achados.begin(), achados.end(), [](const AchadoConferencia &a) { return a.erroDeDado; });
}

QStringList ResultadoConferencia::resumo() const {
  QStringList r;
  if (misturaPeriodos())
    r << QStringLiteral("A pasta mistura meses: %1.").arg(periodos.join(QStringLiteral(", ")));
  if (misturaUnidades())
    r << QStringLiteral("A pasta mistura entidades: unidades gestoras %1.").arg(unidades.join(QStringLiteral(", ")));
  const qint64 dados = errosDeDados();
  // File problems are the findings that are not data errors plus those omitted: 10 findings, 3 of
  // them data errors, and 5 omitted give 12.
  const qint64 total = achados.size() - dados + omitidos;
  QString texto = total == 0 ? QStringLiteral("%1 arquivos e %2 linhas conferidos: nenhum problema nos arquivos")
                                   .arg(arquivos.size())
                                   .arg(linhas)
                             : QStringLiteral("%1 arquivos e %2 linhas conferidos: %3 problemas nos arquivos")
                                   .arg(arquivos.size())
                                   .arg(linhas)
                                   .arg(total);
  if (omitidos)
    texto += QStringLiteral(" (%1 não listados, além de %2 por arquivo)").arg(omitidos).arg(kAchadosPorArquivo);
  if (dados)
    texto += QStringLiteral("; %1 códigos que as tabelas do TCE não aceitam (erros nos dados, também no "
                            "LOG_ERROS.XML da geração)")
                 .arg(dados);
  r << texto + QLatin1Char('.');
  if (!ausentes.isEmpty())
    r << QStringLiteral("Sem arquivo na pasta (um mês sem registros do leiaute não tem arquivo): %1.")
             .arg(ausentes.join(QStringLiteral(", ")));
  r << avisos;
  return r;
}

} // namespace tcerj
