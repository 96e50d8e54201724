/*
 * Inserts the demo database's rows through one prepared INSERT per table and a single running
 * transaction. Carregador holds the connection, the per-table row counts and the list of
 * registered tables. Each Tabela builds its INSERT from a column list, registers itself with the
 * Carregador when constructed, and sends every row through operator(), which binds, executes and
 * then reports the row to Carregador::contaLinha. Gerador owns the Carregador, one Tabela per demo
 * table, and the maps through which a later subsystem finds the keys an earlier one wrote.
 * Statements have a query object only after prepara has run, so Carregador::inicia must come
 * before the first row.
 */
#pragma once
// The demo database generator, shared by the files that fill each subsystem's
// tables (demo_<subsystem>.cpp). A subsystem adds its rows as a Gerador
// method called from Gerador::gera().
#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

#include "demo/demo_random.h"

namespace tcerj::demo::detalhe {

// The default year for dia(), so dates written without a year fall in this exercise.
inline constexpr int kAno = 2010;
// Rows per transaction: large enough that commits cost little, small enough
// that the engine's undo log stays modest at the largest scale.
inline constexpr qint64 kLinhasPorTransacao = 50000;

// A default-constructed QVariant, which QSqlQuery binds as SQL NULL; it serves as the default for
// ficha()'s optional column values.
inline const QVariant nulo;

// For example dia(3, 15) gives 15 March of kAno; an out-of-range month or day gives an invalid
// QDate rather than an error.
inline QDate dia(int mes, int d, int ano = kAno) { return QDate(ano, mes, d); }

// Carries the failing statement or table name with the database's message; Tabela throws it on a
// failed prepare, a wrong value count or a failed exec.
struct Falha : std::runtime_error {
  explicit Falha(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Declared ahead because Carregador keeps pointers to tables before Tabela is defined.
class Tabela;

// One transaction at a time over the demo database; every Tabela counts its
// rows here, and after kLinhasPorTransacao rows the transaction is committed
// and a new one begun. The QIBASE driver keeps the transaction handle inside
// each prepared statement, so the statements are prepared again after every
// commit.
class Carregador {
public:
  explicit Carregador(QSqlDatabase db) : db_(std::move(db)) {}
  QSqlDatabase &db() { return db_; }
  // Begins a transaction and prepares every statement inside it.
  void inicia();
  void conclui();
  // Each Tabela calls this from its constructor, so the list follows the declaration order of the
  // Gerador members.
  void registra(Tabela *t) { tabelas_.append(t); }
  // Two counters advance for each row: the per-table total for the whole run and the rows pending
  // in the current transaction. For example, the 50000th row since the last renewal reaches
  // kLinhasPorTransacao and triggers renova() right after it is counted.
  void contaLinha(const QString &tabela) {
    ++linhas[tabela];
    if (++pendentes_ >= kLinhasPorTransacao)
      renova();
  }
  // Table name to rows inserted over the whole run, only for rows whose exec succeeded.
  QMap<QString, qint64> linhas;

private:
  void renova();
  QSqlDatabase db_;
  QList<Tabela *> tabelas_;
  // Rows counted toward the current transaction's commit threshold.
  qint64 pendentes_ = 0;
};

// One table's INSERT statement and its prepared query; a row is a QVariantList in the order of the
// column string given at construction.
class Tabela {
public:
  Tabela(Carregador &c, const QString &nome, const QString &colunas) : c_(c), nome_(nome) {
    // Empty parts are skipped only when counting the placeholders; the column string itself goes
    // into the SQL unchanged. For example, "PODER,ORGAO,NOME" gives three columns and "INSERT INTO
    // TABORGAO (PODER,ORGAO,NOME) VALUES (?,?,?)".
    const QStringList lista = colunas.split(QLatin1Char(','), Qt::SkipEmptyParts);
    colunas_ = lista.size();
    QStringList marcas;
    for (int i = 0; i < colunas_; ++i)
      marcas << QStringLiteral("?");
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nome, colunas, marcas.join(QLatin1Char(',')));
    // Registration lets the Carregador prepare this statement again inside each new transaction.
    c_.registra(this);
  }
  // Replaces any previous query object, so the old one, tied to the previous transaction, is
  // destroyed and the new one is created on the connection's current state.
  void prepara() {
    q_ = std::make_unique<QSqlQuery>(c_.db());
    if (!q_->prepare(sql_))
      throw Falha(QStringLiteral("%1: %2").arg(sql_, q_->lastError().text()));
  }
  // Values are bound by position, so the i-th value fills the i-th column of the constructor's
  // list. For TABORGAO a call with three values inserts one row, and a call with two throws before
  // anything is bound.
  void operator()(const QVariantList &valores) {
    if (valores.size() != colunas_)
      throw Falha(QStringLiteral("%1: %2 valores para %3 colunas").arg(nome_).arg(valores.size()).arg(colunas_));
    for (int i = 0; i < valores.size(); ++i)
      q_->bindValue(i, valores.at(i));
    if (!q_->exec())
      throw Falha(QStringLiteral("%1: %2").arg(nome_, q_->lastError().text()));
    // Counted only after a successful exec, so the counts and the commit threshold never include a
    // failed row; this call may commit and re-prepare every statement, this one included.
    c_.contaLinha(nome_);
  }

private:
  Carregador &c_;
  QString nome_;
  QString sql_;
  int colunas_ = 0;
  // Null until prepara() runs; operator() dereferences it without checking.
  std::unique_ptr<QSqlQuery> q_;
};

// A budget line as the generator needs to remember it.
struct Ficha {
  // A Ficha is kept in Gerador::fichas_ under its own number, so a later row that names a budget
  // line can read back its entity and its classification codes.
  int ficha = 0;
  int empresa = 0;
  QString catec;
  QString foncodigo;
  QString vingrupo;
  QString vincodigo;
  bool extra = false;
};

// Supplier code and name, matching the CODIF and NOME columns of DESFOR.
struct Fornecedor {
  int codif = 0;
  QString nome;
};

// A bank account as kept in Gerador::contas_ under its account code, with the entity and the BALCO
// value also written to DESCON.
struct ContaBancaria {
  QString conta;
  int empresa = 0;
  QString balco;
};

class Gerador {
public:
  // Members are initialised in declaration order, so c_ exists before any Tabela constructor calls
  // c_.registra. Each table's column string below fixes the order in which its rows must list
  // their values.
  Gerador(QSqlDatabase db, int escala)
      : c_(db), escala_(escala), s_(0x5C1A2010ULL),
        cadcli_(c_, QStringLiteral("CADCLI"), QStringLiteral("MEXER,CLNT1,ENDERE,CGC,CID,EMPRESA,PRE,PREN,CON,CONN,ESTOQUE_SETOR,OBRIG_DIARIA_LIQ")),
        empresa_(c_, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA,NOME,CODAUDESP,MNOME,ENDERECO,CGC,NOME_CONT,CPF_CONT,CRC_CONT,UF_CRC_CONT")),
        responsaveis_(c_, QStringLiteral("RESPONSAVEIS"), QStringLiteral("EMPRESA,CODIGO,NOME,CARGO,CPF,MUNICIPIO,ESTADO,DATA_INICIO,ATIVO,MATRICULA,TIPO_RESP,TIPO_RELAT,CRC,UF_CRC")),
        orgao_(c_, QStringLiteral("TABORGAO"), QStringLiteral("PODER,ORGAO,NOME")),
        unidade_(c_, QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO,PODER,ORGAO,UNIDADE,NOME")),
        programa_(c_, QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA,NOME")),
        projativ_(c_, QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV,NOME")),
        catec_(c_, QStringLiteral("TABCATEC"), QStringLiteral("CATEC,NOME")),
        fongrupo_(c_, QStringLiteral("FONGRUPO"), QStringLiteral("FONGRUPO,FONGRUPODESC")),
        foncodigo_(c_, QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGO,FONCODIGODESC,TIPO,FONCODIGOTCE")),
        vingrupo_(c_, QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO,VINGRUPONOME")),
        vincodigo_(c_, QStringLiteral("VINCODIGO"), QStringLiteral("VINGRUPO,VINCODIGO,VINCODIGONOME")),
        desorc_(c_, QStringLiteral("DESORC"), QStringLiteral("FICHA,EMPRESA,PODER,ORGAO,CODLO,FUNCAO,SUBFUNCAO,PROGRAMA,PROJATIV,CATEC,FONCODIGO,DOTAC")),
        desdis_(c_, QStringLiteral("DESDIS"), QStringLiteral("FICHA,EMPRESA,PODER,ORGAO,CODLO,FUNCAO,SUBFUNCAO,PROGRAMA,PROJATIV,ACAO,CATEC,ELEMENTO,FONGRUPO,FONCODIGO,VINGRUPO,VINCODIGO,TIPO,CREDITO,BALCO,RPROC,EXTRA,DOTAC,DT_INSERIR")),
        decreto_(c_, QStringLiteral("CADDECRETO"), QStringLiteral("DECRETO,EMPRESA,LEI,DTLAN,DATAPUB,HISTORICO")),
        desald_(c_, QStringLiteral("DESALD"), QStringLiteral("REG,FICHA,DECRETO,IE,DTLAN,VALOR")),
        rectab_(c_, QStringLiteral("RECTAB"), QStringLiteral("CODRE,NOMRE")),
        recdis_(c_, QStringLiteral("RECDIS"), QStringLiteral("FICHA,EMPRESA,CODRE,BALCO,BALCO_TCE,EXP_TCE,EXTRA,VINGRUPO,VINCODIGO,FONCODIGO,TOTOR")),
        recalp_(c_, QStringLiteral("RECALP"), QStringLiteral("REG,FICHA,DTLAN,VALOR")),
        receit_(c_, QStringLiteral("RECEIT"), QStringLiteral("REG,EMPRESA,FICHA,PKEMP,CONTA,DTLAN,VAREC,HISTORICO")),
        ppaprog_(c_, QStringLiteral("PPAPROG"), QStringLiteral("CODIGO,ANO,CODDISCRI,DISCRI,OBJET")),
        ppaacoes_(c_, QStringLiteral("PPAACOES"), QStringLiteral("CODIGO,ANO,CODACAO,PROJATIV,DISCRI,VALOR01,VALOR02,VALOR03,VALOR04")),
        conpla_(c_, QStringLiteral("CONPLA"), QStringLiteral("BALCO,TIP,TITCO,D_C,CREDIT,DEBIT,SALDO,CODIGO_TCE,SEQ_TCE,DT_INSERIR")),
        conplaKvor_(c_, QStringLiteral("CONPLA_KVOR"), QStringLiteral("EMPRESA,BALCO,TIP,TITCO,D_C,CREDIT,DEBIT,SALDO,CODIGO_TCE,SEQ_TCE,DT_INSERIR")),
        condia_(c_, QStringLiteral("CONDIA"), QStringLiteral("REG,EMPRESA,BALCO,DATAE,IE,DEBIT,CREDI,HISTORICO")),
        desfor_(c_, QStringLiteral("DESFOR"), QStringLiteral("CODIF,NOME,INSMF")),
        descon_(c_, QStringLiteral("DESCON"), QStringLiteral("CONTA,EMPRESA,BANCO,AGENCIA,CONTAC,BALCO,BALCO_TCE,RECUR,DTLAN,TIPO,VINGRUPO,VINCODIGO,FONGRUPO,FONCODIGO,CONVENIO,MODCONTA,TIPOCONTRATO,CREDI,DEBIT,SALDO,SALDOINICIAL,SALDOBANCO,DT_INSERIR")),
        ordcai_(c_, QStringLiteral("ORDCAI"), QStringLiteral("REG,EMPRESA,CONTA,DTLAN,CHEQN,NOME,CREDI,DEBIT,CONCILIADO,DTCONCILIA")),
        ordcaiBanco_(c_, QStringLiteral("ORDCAIBANCO"), QStringLiteral("NLANC,EMPRESA,CONTA,DTCONTABILIZADO,DTCONCILIA,CHEQN,NOME,CREDI,DEBIT")),
        contratos_(c_, QStringLiteral("CONTRATOS"), QStringLiteral("CODIGO,EMPRESA,CODIF,NPROLI,OBJETO,TIPOCO,DTASSI,VIGENI,VIGENF,VEICPUB,DTPUBL,VALCON,FLEGAL,NUMOBRA")),
        aditivoContrato_(c_, QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("CONTRATO,TERMO,DESCRICAO,DTLAN,DATAENCERRAMENTO,VALOR")),
        convenio_(c_, QStringLiteral("CADCONV"), QStringLiteral("CONVENIO,EMPRESA,NUMCONV,CODIF,NOME,ESPECIF,DATA,DTVENC,DTPUB,LEGISLACAONUM,VALOR,VINGRUPO,VINCODIGO,FONCODIGO")),
        aditivoConvenio_(c_, QStringLiteral("CADCONVADITAMENTO"), QStringLiteral("CONVENIO,TERMO,DESCRICAO,DTLAN,DATAENCERRAMENTO,VALOR")),
        licitacao_(c_, QStringLiteral("CADLIC"), QStringLiteral("NUMLIC,MODLIC,DISCR7,DISCR,NUMPRO,DATAE,DTADJ,DTHOM,DTPUB,NROPUBL,NOMPUBL,VALOR")),
        prolic_(c_, QStringLiteral("PROLIC"), QStringLiteral("NUMLIC,CODIF,NOME,STATUS")),
        cadest_(c_, QStringLiteral("CADEST"), QStringLiteral("CADPRO,DISC1,DISC2,UNID1,BALCO")),
        cadpro_(c_, QStringLiteral("CADPRO"), QStringLiteral("NUMLIC,CODIF,ITEM,CADPRO,FICHA,QUAN1,VAUN1,SUBEM")),
        fiscal_(c_, QStringLiteral("CADFISCAL"), QStringLiteral("CODIGO,NOME,CREA,CPF")),
        obra_(c_, QStringLiteral("CADOBRA"), QStringLiteral("NUMERO,EMPRESA,DATA,DESCRICAO,PRAZO,DTSITU,DATAREC,DATAINI,SITUACAO,VALOR,NUMLIC,JUSTIFICATIVA,CONTRATO,LOCALIZACAO,CEP,BAIRRO,FUNCAO,TIPO,UNIDADE,QUANT")),
        obraFiscal_(c_, QStringLiteral("CADOBRAFISCAL"), QStringLiteral("NUMOBRA,NUMFISCAL,DTINI,DTFIM")),
        obraMedicao_(c_, QStringLiteral("CADOBRAMEDICAO"), QStringLiteral("NUMOBRA,NUMMED,DTINI,DTFIM,DTMED,VALOR,NOTA,DTNOTA,NUMFISCAL1,NUMFISCAL2,CPF,NOME")),
        despes_(c_, QStringLiteral("DESPES"), QStringLiteral("PKEMP,EMPRESA,NEMPG,FICHA,CODIF,CATEC,TPEM,SUBEM,DATAE,VADEM,DESCO,PRODU,PROC,NUMLIC,CONTRATO,VINGRUPO,VINCODIGO,DTLIQ,DTPAG,PKEMPA")),
        despesad_(c_, QStringLiteral("DESPESAD"), QStringLiteral("PKEMP,ITEM,TIPO,NUMBILH,CNPJEMI,NOMEEMI,DATABILH,MOTIVO,DESTINO,DATASAI,HORASAI,DATACHE,HORACHE,MATRICULA,NOMESERV,VALORBILH,DTPRESTACAO,OBS")),
        dessub_(c_, QStringLiteral("DESSUB"), QStringLiteral("PKEMP,NUMSUB,DTLIQ,VALIQ,DTPAG,VAPAG,ORDPG")),
        diaria_(c_, QStringLiteral("TCMCE_DIARIA"), QStringLiteral("PKEMP,NUMSUB,MATRICULA,NOME,MOTIVO,DT_SAIDA,DT_CHEGADA")),
        nota_(c_, QStringLiteral("NOTA"), QStringLiteral("REG,PKEMP,NOTA,SERIE,DTLAN,VALOR")),
        rateio_(c_, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("REG,PKEMP,NEMPG,NUMSUB,ORDPG,CONTA,DTLAN,VALOR")),
        cheque_(c_, QStringLiteral("CHEQORD"), QStringLiteral("REG,ORDPG,CONTA,CHEQN,VALOR")),
        grupo_(c_, QStringLiteral("CADGRUPO"), QStringLiteral("GRUPO,NOME")),
        subgrupo_(c_, QStringLiteral("CADSUBGRUPO"), QStringLiteral("GRUPO,SUBGRUPO,NOME")),
        destino_(c_, QStringLiteral("DESTINO"), QStringLiteral("COD,EMPRESA,DESCR")),
        movest_(c_, QStringLiteral("MOVEST"), QStringLiteral("REG,EMPRESA,DESTINO,CADPRO,DATA,TIPO,QUANT,VALOR")),
        patD_(c_, QStringLiteral("PT_CADPATD"), QStringLiteral("CODIGO_DES,NAUNI_DES")),
        patS_(c_, QStringLiteral("PT_CADPATS"), QStringLiteral("CODIGO_SET,NOSET_SET,EMPRESA_SET,CODIGO_DES_SET")),
        patTipo_(c_, QStringLiteral("PT_TIPOMOV"), QStringLiteral("CODIGO_TMV,DESCRICAO_TMV")),
        pat_(c_, QStringLiteral("PT_CADPAT"), QStringLiteral("CODIGO_PAT,EMPRESA_PAT,DISCR_PAT,BALCO_PAT,CODIGO_GRU_PAT,CHAPA_PAT,QUAN_PAT,OBS_PAT,CODIGO_SET_ATU_PAT,VALAQU_PAT,DATAE_PAT,DTPAG_PAT")),
        patMov_(c_, QStringLiteral("PT_MOVBEM"), QStringLiteral("CODIGO_MOV,CODIGO_PAT_MOV,TIPO_MOV,DATA_MOV,VALOR_MOV,BALCO_MOV,CODIGO_SET_MOV,DOCUMENTO_MOV,HISTORICO_MOV")),
        logo_(c_, QStringLiteral("LOGO"), QStringLiteral("ID,LOGO")) {}

  // Every subsystem's rows, in the order their keys depend on each other.
  void gera();

  // Returns a copy of the per-table counts, valid after gera() has run.
  QMap<QString, qint64> linhas() const { return c_.linhas; }

private:
  void cadastros();
  void planoDeContas();
  void orcamento();
  void receitaOrcamentaria();
  void fornecedores();
  void contasBancarias();
  void licitacoes();
  void contratosEConvenios();
  void obras();
  void execucaoDosCasos();
  void execucaoRotineira();
  void arrecadacao();
  void receitaArrecadada();
  void lancamentosContabeis();
  void extratoBancario();
  void patrimonio();
  void almoxarifado();
  void modelosPatrimonio();
  void responsaveis();
  void anexosD200();

  // Helpers of the execution.
  struct NovoEmpenho {
    int ficha = 0;
    int codif = 0;
    QDate datae;
    double vadem = 0;
    // A commitment whose type is not set is written as type "OR".
    QString tpem = QStringLiteral("OR");
    QString produ;
    // Fields left unset stay default-constructed QVariants, which bind as NULL.
    QVariant subem, numlic, contrato, proc, dtliq, dtpag, pkempa;
    double desco = 0;
    bool vinculoDaFicha = true;
  };
  int empenha(const NovoEmpenho &e);
  // A liquidation, paid on `dtpag` when it is valid, from `contas` (split
  // evenly) or from the budget line's own bank account.
  void liquidaEPaga(int pkemp, QDate dtliq, double valor, QDate dtpag, QStringList contas = {});
  QString contaDaFicha(int ficha) const;
  void lancaCaixa(int empresa, const QString &conta, QDate data, const QVariant &cheque, const QString &nome,
                  double credito, double debito, const QVariant &conciliacao);
  QVariant conciliacaoDe(QDate data);
  // Every code is passed as a C string; optional values left at nulo are written as NULL, and
  // extra defaults to "N".
  void ficha(int numero, int empresa, const char *poder, const char *orgao, const char *codlo, const char *funcao,
             const char *subfuncao, const char *programa, const char *projativ, const char *catec,
             const char *fongrupo, const char *fonte, const char *vingrupo, const char *vincodigo, double dotac,
             const QVariant &dtInserir = nulo, const QVariant &credito = nulo, const QVariant &tipo = nulo,
             const char *extra = "N", const QVariant &balco = nulo, const QVariant &rproc = nulo,
             double dotacLoa = -1);
  // QMap::operator[] inserts 0 for a new name, so each counter starts at 1: proximo("REG") gives
  // 1, then 2, independently of any other counter name.
  int proximo(const QString &contador) { return ++contadores_[contador]; }

  // Must stay declared before the Tabela members, which take a reference to it and register with
  // it in their constructors.
  Carregador c_;
  int escala_;
  Sorteio s_;
  QMap<QString, int> contadores_;
  // Budget lines by number, filled as they are written so that later subsystems can look them up.
  QMap<int, Ficha> fichas_;
  QMap<int, QString> nomeFornecedor_;
  QMap<int, int> nempg_;   // PKEMP -> NEMPG
  QMap<int, int> fichaDoEmpenho_;
  QMap<int, int> codifDoEmpenho_;
  QList<int> fornecedoresRotina_;
  QMap<int, QList<int>> fichasRotina_; // entity -> budget lines for routine commitments
  QList<int> fichasReceita_;
  // Bank accounts by account code.
  QMap<QString, ContaBancaria> contas_;
  QMap<int, QStringList> balcosDaEmpresa_;

  // Carregador keeps the address of each of these, so they must stay where Gerador placed them for
  // as long as rows are inserted.
  Tabela cadcli_, empresa_, responsaveis_, orgao_, unidade_, programa_, projativ_, catec_, fongrupo_, foncodigo_,
      vingrupo_, vincodigo_, desorc_, desdis_, decreto_, desald_, rectab_, recdis_, recalp_, receit_, ppaprog_,
      ppaacoes_, conpla_, conplaKvor_, condia_, desfor_, descon_, ordcai_, ordcaiBanco_, contratos_,
      aditivoContrato_, convenio_, aditivoConvenio_, licitacao_, prolic_, cadest_, cadpro_, fiscal_, obra_,
      obraFiscal_, obraMedicao_, despes_, despesad_, dessub_, diaria_, nota_, rateio_, cheque_, grupo_, subgrupo_,
      destino_, movest_, patD_, patS_, patTipo_, pat_, patMov_, logo_;
};

} // namespace tcerj::demo::detalhe
