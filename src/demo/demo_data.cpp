#include "demo/demo_data.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "demo/court_tables_demo.h"
#include "demo/demo_random.h"

namespace tcerj::demo {

QString nomeDoMunicipio() { return QStringLiteral("Santa Cecília d'Itaperu"); }
QString nomeDoCliente() { return QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CECÍLIA D'ITAPERU"); }

namespace {

constexpr int kAno = 2010;
// Rows per transaction: large enough that commits cost little, small enough
// that the engine's undo log stays modest at the largest scale.
constexpr qint64 kLinhasPorTransacao = 50000;

const QVariant nulo;

QDate dia(int mes, int d, int ano = kAno) { return QDate(ano, mes, d); }

struct Falha : std::runtime_error {
  explicit Falha(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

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
  void registra(Tabela *t) { tabelas_.append(t); }
  void contaLinha(const QString &tabela) {
    ++linhas[tabela];
    if (++pendentes_ >= kLinhasPorTransacao)
      renova();
  }
  QMap<QString, qint64> linhas;

private:
  void renova();
  QSqlDatabase db_;
  QList<Tabela *> tabelas_;
  qint64 pendentes_ = 0;
};

class Tabela {
public:
  Tabela(Carregador &c, const QString &nome, const QString &colunas) : c_(c), nome_(nome) {
    const QStringList lista = colunas.split(QLatin1Char(','), Qt::SkipEmptyParts);
    colunas_ = lista.size();
    QStringList marcas;
    for (int i = 0; i < colunas_; ++i)
      marcas << QStringLiteral("?");
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nome, colunas, marcas.join(QLatin1Char(',')));
    c_.registra(this);
  }
  void prepara() {
    q_ = std::make_unique<QSqlQuery>(c_.db());
    if (!q_->prepare(sql_))
      throw Falha(QStringLiteral("%1: %2").arg(sql_, q_->lastError().text()));
  }
  void operator()(const QVariantList &valores) {
    if (valores.size() != colunas_)
      throw Falha(QStringLiteral("%1: %2 valores para %3 colunas").arg(nome_).arg(valores.size()).arg(colunas_));
    for (int i = 0; i < valores.size(); ++i)
      q_->bindValue(i, valores.at(i));
    if (!q_->exec())
      throw Falha(QStringLiteral("%1: %2").arg(nome_, q_->lastError().text()));
    c_.contaLinha(nome_);
  }

private:
  Carregador &c_;
  QString nome_;
  QString sql_;
  int colunas_ = 0;
  std::unique_ptr<QSqlQuery> q_;
};

void Carregador::inicia() {
  if (!db_.transaction())
    throw Falha(QStringLiteral("não foi possível iniciar a transação: ") + db_.lastError().text());
  for (Tabela *t : tabelas_)
    t->prepara();
  pendentes_ = 0;
}

void Carregador::renova() {
  if (!db_.commit())
    throw Falha(QStringLiteral("não foi possível gravar a transação: ") + db_.lastError().text());
  inicia();
}

void Carregador::conclui() {
  if (!db_.commit())
    throw Falha(QStringLiteral("não foi possível gravar a transação: ") + db_.lastError().text());
}

// A budget line as the generator needs to remember it.
struct Ficha {
  int ficha = 0;
  int empresa = 0;
  QString catec;
  QString foncodigo;
  QString vingrupo;
  QString vincodigo;
  bool extra = false;
};

struct Fornecedor {
  int codif = 0;
  QString nome;
};

struct ContaBancaria {
  QString conta;
  int empresa = 0;
  QString balco;
};

class Gerador {
public:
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

  void gera() {
    c_.inicia();
    cadastros();
    planoDeContas();
    orcamento();
    receitaOrcamentaria();
    fornecedores();
    contasBancarias();
    licitacoes();
    contratosEConvenios();
    obras();
    execucaoDosCasos();
    execucaoRotineira();
    arrecadacao();
    lancamentosContabeis();
    extratoBancario();
    patrimonio();
    almoxarifado();
    c_.conclui();
  }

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
  void lancamentosContabeis();
  void extratoBancario();
  void patrimonio();
  void almoxarifado();

  // Helpers of the execution.
  struct NovoEmpenho {
    int ficha = 0;
    int codif = 0;
    QDate datae;
    double vadem = 0;
    QString tpem = QStringLiteral("OR");
    QString produ;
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
  void ficha(int numero, int empresa, const char *poder, const char *orgao, const char *codlo, const char *funcao,
             const char *subfuncao, const char *programa, const char *projativ, const char *catec,
             const char *fongrupo, const char *fonte, const char *vingrupo, const char *vincodigo, double dotac,
             const QVariant &dtInserir = nulo, const QVariant &credito = nulo, const QVariant &tipo = nulo,
             const char *extra = "N", const QVariant &balco = nulo, const QVariant &rproc = nulo,
             double dotacLoa = -1);
  int proximo(const QString &contador) { return ++contadores_[contador]; }

  Carregador c_;
  int escala_;
  Sorteio s_;
  QMap<QString, int> contadores_;
  QMap<int, Ficha> fichas_;
  QMap<int, QString> nomeFornecedor_;
  QMap<int, int> nempg_;   // PKEMP -> NEMPG
  QMap<int, int> fichaDoEmpenho_;
  QMap<int, int> codifDoEmpenho_;
  QList<int> fornecedoresRotina_;
  QMap<int, QList<int>> fichasRotina_; // entity -> budget lines for routine commitments
  QList<int> fichasReceita_;
  QMap<QString, ContaBancaria> contas_;
  QMap<int, QStringList> balcosDaEmpresa_;

  Tabela cadcli_, empresa_, responsaveis_, orgao_, unidade_, programa_, projativ_, catec_, fongrupo_, foncodigo_,
      vingrupo_, vincodigo_, desorc_, desdis_, decreto_, desald_, rectab_, recdis_, recalp_, receit_, ppaprog_,
      ppaacoes_, conpla_, conplaKvor_, condia_, desfor_, descon_, ordcai_, ordcaiBanco_, contratos_,
      aditivoContrato_, convenio_, aditivoConvenio_, licitacao_, prolic_, cadest_, cadpro_, fiscal_, obra_,
      obraFiscal_, obraMedicao_, despes_, despesad_, dessub_, diaria_, nota_, rateio_, cheque_, grupo_, subgrupo_,
      destino_, movest_, patD_, patS_, patTipo_, pat_, patMov_, logo_;
};

// ------------------------------------------------------------------ registers

void Gerador::cadastros() {
  Sorteio &s = s_;
  const QString cidade = nomeDoMunicipio() + QStringLiteral(" - RJ");
  cadcli_({kAno, nomeDoCliente(), QStringLiteral("Praça Barão de Itaperu, 100 - Centro"), cnpjFicticio(s), cidade,
           kPrefeitura, QStringLiteral("Prefeito Municipal"), QStringLiteral("Aurélio Fontoura Bragança"),
           QStringLiteral("Contadora - CRC/RJ 081234/O-5"), QStringLiteral("Márcia Guimarães d'Ávila"),
           QStringLiteral("1"), QStringLiteral("N")});

  empresa_({kPrefeitura, nomeDoCliente(), kUnidadePrefeitura, QStringLiteral("T"),
            QStringLiteral("Praça Barão de Itaperu, 100 - Centro"), cnpjFicticio(s),
            QStringLiteral("Márcia Guimarães d'Ávila"), cpfFicticio(s), QStringLiteral("081234/O-5"), QStringLiteral("RJ")});
  empresa_({kCamara, QStringLiteral("CÂMARA MUNICIPAL DE SANTA CECÍLIA D'ITAPERU"), kUnidadeCamara, QStringLiteral("T"),
            QStringLiteral("Rua Conselheiro Macedo Soares, 45 - Centro"), cnpjFicticio(s),
            QStringLiteral("Otávio Luís Peçanha"), cpfFicticio(s), QStringLiteral("092117/O-1"), QStringLiteral("RJ")});
  // The fund has no court unit code yet: the relationship window and the
  // generation run must tell the user so.
  empresa_({kFundoSaude, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), nulo, QStringLiteral("N"), nulo, nulo,
            QStringLiteral("Márcia Guimarães d'Ávila"), nulo, nulo, nulo});

  struct Signatario { int empresa; const char *nome, *cargo, *matricula, *resp, *relat; };
  const Signatario signatarios[] = {
      {kPrefeitura, "Márcia Guimarães d'Ávila", "Contadora", "10.234-5", "CONTADOR", "ELABORADO"},
      {kPrefeitura, "Joaquim Tavares Brandão", "Secretário de Fazenda", "10.077-1", "SECRETÁRIO DE FINANÇAS", "CONFERIDO"},
      {kPrefeitura, "Rosângela Pires de Araújo", "Tesoureira", "10.311-0", "RESPONSÁVEL PELOS CHEQUES", "CONFERIDO"},
      {kPrefeitura, "Aurélio Fontoura Bragança", "Prefeito Municipal", "", "PREFEITO MUNICIPAL", "VISTO"},
      {kPrefeitura, "Sebastião Lírio dos Anjos", "Chefe do Almoxarifado", "10.502-3", "RESP. PELOS BENS ALMOXARIFADO", "ELABORADO"},
      {kPrefeitura, "Conceição Aparecida Mendes", "Coordenadora de Almoxarifado", "10.611-2", "COORD. GERAL ALMOXARIFADO", "CONFERIDO"},
      {kPrefeitura, "Hélio Cardoso Valadares", "Secretário de Administração", "10.020-8", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
      {kPrefeitura, "Benedita O'Connor da Silva", "Chefe do Patrimônio", "10.744-6", "RESPONSÁVEL PELOS BENS", "ELABORADO"},
      {kPrefeitura, "Raul Pompéia Neto", "Coordenador de Patrimônio", "10.801-9", "COORDENADOR GERAL PATRIMÔNIO", "CONFERIDO"},
      {kCamara, "Otávio Luís Peçanha", "Contador", "200-1", "CONTADOR", "ELABORADO"},
      {kCamara, "Lúcia Helena Sampaio", "Presidente da Câmara", "", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
      {kFundoSaude, "Márcia Guimarães d'Ávila", "Contadora", "10.234-5", "CONTADOR", "ELABORADO"},
      {kFundoSaude, "Dr. Antônio Carlos Frota", "Secretário de Saúde", "30.004-4", "SECRETÁRIO DE ADMINISTRAÇÃO", "VISTO"},
  };
  int codigo = 0;
  for (const Signatario &g : signatarios) {
    const bool contador = QString::fromLatin1(g.resp) == QStringLiteral("CONTADOR");
    responsaveis_({g.empresa, ++codigo, QString::fromUtf8(g.nome), QString::fromUtf8(g.cargo), cpfFicticio(s),
                   nomeDoMunicipio(), QStringLiteral("RJ"), dia(1, 1, 2009), QStringLiteral("S"),
                   QString::fromUtf8(g.matricula), QString::fromUtf8(g.resp), QString::fromUtf8(g.relat),
                   contador ? QVariant(QStringLiteral("081234/O-5")) : nulo,
                   contador ? QVariant(QStringLiteral("RJ")) : nulo});
  }

  const char *orgaos[][3] = {
      {"01", "01", "Câmara Municipal"},
      {"02", "01", "Gabinete do Prefeito"},
      {"02", "02", "Secretaria Municipal de Administração"},
      {"02", "03", "Secretaria Municipal de Fazenda"},
      {"02", "04", "Secretaria Municipal de Educação"},
      {"02", "05", "Secretaria Municipal de Saúde"},
      {"02", "06", "Secretaria Municipal de Obras e Urbanismo"},
      {"03", "01", "Instituto de Previdência (sem orçamento neste exercício)"},
  };
  for (const auto &o : orgaos)
    orgao_({QString::fromLatin1(o[0]), QString::fromLatin1(o[1]), QString::fromUtf8(o[2])});

  const char *unidades[][5] = {
      {"010101", "01", "01", "01", "Câmara Municipal"},
      {"020101", "02", "01", "01", "Gabinete do Prefeito"},
      {"020201", "02", "02", "01", "Secretaria Municipal de Administração"},
      {"020301", "02", "03", "01", "Secretaria Municipal de Fazenda"},
      {"020401", "02", "04", "01", "Secretaria Municipal de Educação"},
      {"020402", "02", "04", "02", "Fundo de Manutenção da Educação Básica - FUNDEB"},
      {"020501", "02", "05", "01", "Fundo Municipal de Saúde"},
      {"020601", "02", "06", "01", "Secretaria Municipal de Obras e Urbanismo"},
  };
  for (const auto &u : unidades)
    unidade_({QString::fromLatin1(u[0]), QString::fromLatin1(u[1]), QString::fromLatin1(u[2]),
              QString::fromLatin1(u[3]), QString::fromUtf8(u[4])});

  const char *programas[][2] = {
      {"0001", "Processo Legislativo"},
      {"0002", "Gestão Administrativa e Financeira"},
      {"0010", "Ensino Fundamental de Qualidade"},
      {"0011", "Educação Infantil - Creche e Pré-Escola"},
      {"0020", "Saúde da Família"},
      {"0030", "Cidade Melhor - Infraestrutura Urbana"},
      {"0090", "Operações Especiais"},
  };
  for (const auto &p : programas)
    programa_({QString::fromLatin1(p[0]), QString::fromUtf8(p[1])});

  const char *acoes[][2] = {
      {"1001", "Construção da Creche Municipal do Bairro Boa Esperança"},
      {"1002", "Pavimentação e Drenagem de Ruas"},
      {"2001", "Manutenção das Atividades da Câmara"},
      {"2002", "Manutenção do Gabinete do Prefeito"},
      {"2003", "Manutenção da Secretaria de Administração"},
      {"2010", "Manutenção do Ensino Fundamental"},
      {"2011", "Remuneração dos Profissionais do Magistério - FUNDEB"},
      {"2020", "Manutenção das Unidades de Saúde da Família"},
      {"0001", "Indenizações e Restituições"},
      {"9001", "Reserva de Contingência"},
  };
  for (const auto &a : acoes)
    projativ_({QString::fromLatin1(a[0]), QString::fromUtf8(a[1])});

  const char *itens[][2] = {
      {"3.1.90.11.00", "Vencimentos e Vantagens Fixas - Pessoal Civil"},
      {"3.1.90.13.00", "Obrigações Patronais"},
      {"3.3.50.43.00", "Subvenções Sociais"},
      {"3.3.90.14.00", "Diárias - Civil"},
      {"3.3.90.30.00", "Material de Consumo"},
      {"3.3.90.30.99", "Outros Materiais de Consumo"},
      {"3.3.90.33.00", "Passagens e Despesas com Locomoção"},
      {"3.3.90.36.00", "Outros Serviços de Terceiros - Pessoa Física"},
      {"3.3.90.39.00", "Outros Serviços de Terceiros - Pessoa Jurídica"},
      {"3.3.90.47.00", "Obrigações Tributárias e Contributivas"},
      {"3.3.90.93.00", "Indenizações e Restituições"},
      {"4.4.90.51.00", "Obras e Instalações"},
      {"4.4.90.52.00", "Equipamentos e Material Permanente"},
  };
  for (const auto &i : itens)
    catec_({QString::fromLatin1(i[0]), QString::fromUtf8(i[1])});

  const char *grupos[][2] = {
      {"01", "Recursos do Tesouro"},
      {"02", "Convênios com a União"},
      {"03", "Recursos Vinculados à Educação"},
      {"04", "Recursos Vinculados à Saúde"},
      {"05", "Convênios com o Estado"},
  };
  for (const auto &g : grupos)
    fongrupo_({QString::fromLatin1(g[0]), QString::fromUtf8(g[1])});

  // Accounting funding sources and their court codes. 098 points to a court
  // code the court table lacks; 099 has no court code at all.
  const char *fontes[][4] = {
      {"001", "Recursos Ordinários", "L", "0100"},
      {"002", "Impostos e Transferências - Educação (25%)", "V", "0101"},
      {"003", "Impostos e Transferências - Saúde (15%)", "V", "0102"},
      {"004", "FUNDEB - Magistério (60%)", "V", "0118"},
      {"005", "FUNDEB - Outras Despesas (40%)", "V", "0119"},
      {"006", "Salário-Educação", "V", "0120"},
      {"007", "SUS - Atenção Básica", "V", "0122"},
      {"008", "Convênio Federal - Construção de Creche", "V", "0124"},
      {"009", "Convênio Estadual - Transporte Escolar", "V", "0125"},
      {"010", "Royalties do Petróleo", "V", "0130"},
      {"011", "Duodécimo da Câmara", "L", "0190"},
      {"098", "Alienação de Bens (código antigo do tribunal)", "V", "0999"},
      {"099", "Outras Fontes - Sem Relacionamento", "L", ""},
  };
  for (const auto &f : fontes)
    foncodigo_({QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2]),
                *f[3] ? QVariant(QString::fromLatin1(f[3])) : nulo});

  const char *vinculos[][3] = {
      {"001", "", "Recursos Próprios"},
      {"001", "001", "Recursos Livres"},
      {"001", "002", "Educação - 25%"},
      {"001", "003", "Saúde - 15%"},
      {"001", "004", "Royalties"},
      {"002", "", "FUNDEB"},
      {"002", "001", "FUNDEB 60% - Magistério"},
      {"002", "002", "FUNDEB 40% - Outras"},
      {"003", "", "Convênios"},
      {"003", "001", "Convênio FNDE nº 700123/2009 - Creche"},
      {"003", "002", "Convênio SEEDUC nº 045/2010 - Transporte"},
      {"004", "", "SUS"},
      {"004", "001", "PAB Fixo"},
  };
  for (const auto &v : vinculos) {
    if (!*v[1])
      vingrupo_({QString::fromLatin1(v[0]), QString::fromUtf8(v[2])});
    else
      vincodigo_({QString::fromLatin1(v[0]), QString::fromLatin1(v[1]), QString::fromUtf8(v[2])});
  }

  // Multi-year plan 2010-2013.
  struct Ppa { int codigo; const char *programa, *nome, *objetivo; };
  const Ppa ppa[] = {
      {1, "0001", "Processo Legislativo", "Assegurar o funcionamento do Poder Legislativo."},
      {2, "0002", "Gestão Administrativa e Financeira", "Modernizar a gestão pública municipal,\r\ncom transparência e controle."},
      {3, "0010", "Ensino Fundamental de Qualidade", "Garantir o acesso e a permanência dos alunos na rede municipal d'ensino."},
      {4, "0011", "Educação Infantil - Creche e Pré-Escola", "Ampliar as vagas em creches."},
      {5, "0020", "Saúde da Família", "Ampliar a cobertura da atenção básica."},
      {6, "0030", "Cidade Melhor - Infraestrutura Urbana", "Pavimentar e drenar as vias urbanas."},
  };
  for (const Ppa &p : ppa) {
    ppaprog_({p.codigo, kAno, QString::fromLatin1(p.programa), QString::fromUtf8(p.nome), QString::fromUtf8(p.objetivo)});
    for (int a = 1; a <= 2; ++a) {
      const double base = 100000.0 * (p.codigo + a);
      ppaacoes_({p.codigo, kAno, a, nulo, QStringLiteral("Ação %1 do programa %2").arg(a).arg(QString::fromLatin1(p.programa)),
                 base, base * 1.05, a == 2 ? nulo : QVariant(base * 1.10), base * 1.15});
    }
  }

  const char *fiscais[][3] = {
      {"F001", "Eng. Paulo Roberto Falcão", "RJ-123456/D"},
      {"F002", "Engª Cláudia Regina d'Oliveira", "RJ-234567/D"},
      {"F003", "Arq. Marcos Vinícius Tenório", "RJ-345678/A"},
  };
  for (const auto &f : fiscais)
    fiscal_({QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2]), cpfFicticio(s)});

  // The coat of arms printed in the report headers.
  QImage brasao(96, 96, QImage::Format_ARGB32);
  brasao.fill(Qt::transparent);
  {
    QPainter p(&brasao);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.setPen(QPen(QColor(0xc8, 0xa2, 0x2c), 4));
    p.drawRoundedRect(8, 8, 80, 80, 18, 18);
    // Shapes only: text would need a font engine, which a console tool lacks.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 44), 18, 18);
    p.setBrush(QColor(0xc8, 0xa2, 0x2c));
    p.drawRect(30, 66, 36, 8);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  brasao.save(&buffer, "PNG");
  logo_({1, png});
}

// ------------------------------------------------------------------ chart of accounts

void Gerador::planoDeContas() {
  // BALCO, TITCO, D_C, court account. Characters 5 and 6 "00" make a title
  // account. The accounting classes follow this system's chart: 1 revenue,
  // 2 expense, 3 financial and permanent (3111 cash, 3112 banks, 3211
  // commitments carried over, 331 movable goods), 4 memorandum, 5 result.
  struct Conta { const char *balco, *titulo, *dc, *tce; };
  const Conta contas[] = {
      {"111100", "RECEITA TRIBUTÁRIA", "C", "1.1"},
      {"111101", "Impostos", "C", "1.1.1"},
      {"111102", "Taxas", "C", "1.1.1"},
      {"111200", "RECEITA PATRIMONIAL", "C", "1.1"},
      {"111201", "Rendimentos de Aplicações Financeiras", "C", "1.1.3"},
      {"111700", "TRANSFERÊNCIAS CORRENTES", "C", "1.1"},
      {"111701", "Transferências da União", "C", "1.1.7"},
      {"111702", "Transferências do Estado", "C", "1.1.7"},
      {"111703", "Transferências do FUNDEB", "C", "1.1.7"},
      {"111900", "OUTRAS RECEITAS CORRENTES", "C", "1.1"},
      // Related to a court code the court chart does not have.
      {"111901", "Multas e Juros de Mora", "c", "1.1.9.9"},
      {"112400", "RECEITAS DE CAPITAL", "C", "1.2"},
      {"112401", "Transferências de Capital", "C", "1.2.4"},
      {"221100", "DESPESAS CORRENTES", "D", "2.1"},
      {"221101", "Pessoal e Encargos Sociais", "D", "2.1.1"},
      {"221103", "Outras Despesas Correntes", "D", "2.1.3"},
      {"222400", "DESPESAS DE CAPITAL", "D", "2.2"},
      {"222401", "Investimentos", "D", "2.2.4"},
      {"311100", "CAIXA", "D", "3.1.1"},
      {"311101", "Caixa Geral", "D", "3.1.1.1"},
      {"311200", "BANCOS CONTA MOVIMENTO", "D", "3.1.1"},
      {"311201", "Banco do Brasil - Movimento", "D", "3.1.1.2"},
      {"311202", "Caixa Econômica Federal - FUNDEB", "D", "3.1.1.3"},
      {"311203", "Bradesco - Royalties", "D", "3.1.1.3"},
      {"311204", "Itaú - Convênio Creche", "D", "3.1.1.3"},
      {"311205", "Banco do Brasil - Câmara", "D", "3.1.1.2"},
      {"311206", "Caixa Econômica Federal - Fundo de Saúde", "D", "3.1.1.3"},
      // A bank account nobody related to the court chart yet.
      {"311207", "Banco do Brasil - Aplicação Financeira", "D", ""},
      {"312100", "CRÉDITOS EM CIRCULAÇÃO", "D", "3.1.2"},
      {"312101", "Créditos a Receber", "D", "3.1.2"},
      {"321100", "RESTOS A PAGAR", "C", "3.2.1"},
      {"321101", "Restos a Pagar Processados", "C", "3.2.1.1"},
      {"321102", "Restos a Pagar Não Processados", "C", "3.2.1.2"},
      {"322100", "DEPÓSITOS E CONSIGNAÇÕES", "C", "3.2.2"},
      {"322101", "INSS Retido", "C", "3.2.2.1"},
      {"322102", "IRRF Retido", "C", "3.2.2.2"},
      {"322103", "ISS Retido", "C", "3.2.2.3"},
      {"331100", "BENS MÓVEIS", "D", "3.3.1"},
      {"331101", "Móveis e Utensílios", "D", "3.3.1.1"},
      {"331102", "Veículos", "D", "3.3.1.2"},
      {"331103", "Equipamentos de Informática", "D", "3.3.1.3"},
      {"332100", "BENS IMÓVEIS", "D", "3.3.2"},
      {"332101", "Edificações", "D", "3.3.2.1"},
      {"411100", "COMPENSADO", "D", "4.1"},
      {"411101", "Contratos em Execução", "X", "4.1.1"},
      {"411102", "Convênios a Comprovar", "D", "4.1.2"},
      {"411103", "Adiantamentos Concedidos", "D", "4.1.3"},
      {"511100", "RESULTADO", "C", "5"},
      {"511101", "Variações Ativas", "C", "5.1"},
      {"511102", "Variações Passivas", "D", "5.2"},
      {"511103", "Patrimônio Líquido", "C", "5.3"},
  };
  // Accounts of the Câmara and the fund (besides those of the prefeitura,
  // which uses every posting account).
  const QStringList camara = {QStringLiteral("221101"), QStringLiteral("221103"), QStringLiteral("222401"),
                              QStringLiteral("311205"), QStringLiteral("322101"), QStringLiteral("322102"),
                              QStringLiteral("331101"), QStringLiteral("511101"), QStringLiteral("511102")};
  const QStringList fundo = {QStringLiteral("111701"), QStringLiteral("221101"), QStringLiteral("221103"),
                             QStringLiteral("222401"), QStringLiteral("311206"), QStringLiteral("322101"),
                             QStringLiteral("331103"), QStringLiteral("511101"), QStringLiteral("511102")};
  const QStringList soDaCamaraOuFundo = {QStringLiteral("311205"), QStringLiteral("311206")};
  for (const Conta &c : contas) {
    const QString balco = QString::fromLatin1(c.balco);
    const QString tce = QString::fromLatin1(c.tce);
    // A stale sequence stays on the account whose court code is unknown.
    const QString seq = tce == QStringLiteral("1.1.9.9") ? QStringLiteral("0007") : seqDaContaDoTribunal(tce);
    const QVariant codigo = tce.isEmpty() ? nulo : QVariant(tce);
    const QVariant sequencia = seq.isEmpty() ? nulo : QVariant(seq);
    const bool titulo = balco.mid(4, 2) == QStringLiteral("00");
    conpla_({balco, titulo ? QStringLiteral("S") : QStringLiteral("A"), QString::fromUtf8(c.titulo),
             QString::fromLatin1(c.dc), 0.0, 0.0, 0.0, codigo, sequencia, dia(1, 2, 2009)});
    if (titulo)
      continue;
    auto kvor = [&](int empresa) {
      conplaKvor_({empresa, balco, QStringLiteral("A"), QString::fromUtf8(c.titulo), QString::fromLatin1(c.dc),
                   0.0, 0.0, 0.0, codigo, sequencia, dia(1, 2, 2009)});
      balcosDaEmpresa_[empresa] << balco;
    };
    if (!soDaCamaraOuFundo.contains(balco))
      kvor(kPrefeitura);
    if (camara.contains(balco))
      kvor(kCamara);
    if (fundo.contains(balco))
      kvor(kFundoSaude);
  }
}

// ------------------------------------------------------------------ budget

void Gerador::ficha(int numero, int empresa, const char *poder, const char *orgao, const char *codlo,
                    const char *funcao, const char *subfuncao, const char *programa, const char *projativ,
                    const char *catec, const char *fongrupo, const char *fonte, const char *vingrupo,
                    const char *vincodigo, double dotac, const QVariant &dtInserir, const QVariant &credito,
                    const QVariant &tipo, const char *extra, const QVariant &balco, const QVariant &rproc,
                    double dotacLoa) {
  auto t = [](const char *x) { return x && *x ? QVariant(QString::fromLatin1(x)) : nulo; };
  const QString cat = QString::fromLatin1(catec);
  QString elemento = cat;
  elemento.remove(QLatin1Char('.'));
  desdis_({numero, empresa, t(poder), t(orgao), t(codlo), t(funcao), t(subfuncao), t(programa), t(projativ),
           t(projativ), cat, elemento.left(8), t(fongrupo), t(fonte), t(vingrupo), t(vincodigo), tipo, credito,
           balco, rproc, QString::fromLatin1(extra), dotac, dtInserir});
  // Lines of the budget law also stand in the initial budget.
  if (QString::fromLatin1(extra) == QStringLiteral("N") && credito.isNull() && dotac > 0)
    desorc_({numero, empresa, t(poder), t(orgao), t(codlo), t(funcao), t(subfuncao), t(programa), t(projativ),
             cat, t(fonte), dotacLoa >= 0 ? dotacLoa : dotac});
  Ficha f;
  f.ficha = numero;
  f.empresa = empresa;
  f.catec = cat;
  f.foncodigo = QString::fromLatin1(fonte);
  f.vingrupo = QString::fromLatin1(vingrupo);
  f.vincodigo = QString::fromLatin1(vincodigo);
  f.extra = QString::fromLatin1(extra) != QStringLiteral("N");
  fichas_.insert(numero, f);
}

void Gerador::orcamento() {
  const int P = kPrefeitura, C = kCamara, F = kFundoSaude;
  // Prefeitura: the budget law, read by January's appropriations file.
  ficha(1, P, "02", "01", "020101", "04", "122", "0002", "2002", "3.1.90.11.00", "01", "001", "001", "001", 850000);
  ficha(2, P, "02", "01", "020101", "04", "122", "0002", "2002", "3.3.90.30.00", "01", "001", "001", "001", 60000,
        dia(1, 4));
  ficha(3, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.1.90.11.00", "01", "001", "001", "001", 2300000);
  ficha(4, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.39.00", "01", "001", "001", "001", 900000);
  ficha(5, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.14.00", "01", "001", "001", "001", 40000);
  ficha(6, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.33.00", "01", "001", "001", "001", 35000);
  ficha(7, P, "02", "03", "020301", "04", "123", "0002", "2003", "3.3.90.47.00", "01", "001", "001", "001", 120000);
  ficha(8, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.30.00", "03", "002", "001", "002", 700000);
  ficha(9, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.39.00", "03", "002", "001", "002", 500000);
  ficha(10, P, "02", "04", "020402", "12", "361", "0010", "2011", "3.1.90.11.00", "03", "004", "002", "001",
        4200000, nulo, nulo, QStringLiteral("FM"));
  ficha(11, P, "02", "04", "020402", "12", "361", "0010", "2011", "3.3.90.30.00", "03", "005", "002", "002",
        900000, nulo, nulo, QStringLiteral("FO"));
  ficha(12, P, "02", "04", "020401", "12", "365", "0011", "1001", "4.4.90.51.00", "02", "008", "003", "001", 1500000);
  // The initial budget of this program differs from its lines, so the
  // programs file carries it twice.
  ficha(13, P, "02", "06", "020601", "15", "451", "0030", "1002", "4.4.90.51.00", "01", "010", "001", "004",
        3800000, nulo, nulo, nulo, "N", nulo, nulo, 3500000);
  ficha(14, P, "02", "06", "020601", "15", "451", "0030", "1002", "3.3.90.30.99", "01", "010", "001", "004", 60000);
  // An item the court's expense table does not know.
  ficha(15, P, "02", "03", "020301", "28", "846", "0090", "0001", "3.3.90.93.00", "01", "001", "001", "001", 15000);
  ficha(16, P, "02", "02", "020201", "08", "244", "0002", "2003", "3.3.50.43.00", "01", "001", "001", "001", 200000);
  ficha(17, P, "02", "01", "020101", "04", "122", "0002", "2002", "3.1.90.13.00", "01", "001", "001", "001", 190000);
  ficha(18, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.33.00", "05", "009", "003", "002", 300000);
  // Credits opened during the year: a special credit and two extraordinary
  // ones of the same classification inserted in March (summed into one
  // appropriations line), and a supplementary one inserted in February.
  ficha(20, P, "02", "06", "020601", "15", "451", "0030", "1002", "4.4.90.52.00", "01", "001", "001", "001", 0,
        dia(3, 15), QStringLiteral("ES"));
  ficha(21, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.36.00", "05", "009", "003", "002", 0,
        dia(3, 22), QStringLiteral("EX"));
  ficha(22, P, "02", "04", "020401", "12", "361", "0010", "2010", "3.3.90.36.00", "05", "009", "003", "002", 0,
        dia(3, 22), QStringLiteral("EX"));
  ficha(23, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.1.90.13.00", "01", "001", "001", "001", 500,
        dia(2, 15), QStringLiteral("OR"));
  // Extra-budgetary lines: deposits withheld and the commitments carried over
  // from 2009, processed and not processed.
  ficha(90, P, "02", "03", "020301", "04", "123", "0002", "2003", "3.3.90.47.00", "01", "001", "001", "001", 0,
        nulo, nulo, nulo, "S", QStringLiteral("322101"));
  ficha(91, P, "02", "02", "020201", "04", "122", "0002", "2003", "3.3.90.30.00", "01", "001", "001", "001", 0,
        nulo, nulo, nulo, "S", QStringLiteral("321101"), QStringLiteral("S"));
  ficha(92, P, "02", "06", "020601", "15", "451", "0030", "1002", "4.4.90.51.00", "01", "010", "001", "004", 0,
        nulo, nulo, nulo, "S", QStringLiteral("321102"), QStringLiteral("N"));
  // Câmara.
  ficha(30, C, "01", "01", "010101", "01", "031", "0001", "2001", "3.1.90.11.00", "01", "011", "001", "001", 1800000);
  ficha(31, C, "01", "01", "010101", "01", "031", "0001", "2001", "3.3.90.30.00", "01", "011", "001", "001", 120000);
  ficha(32, C, "01", "01", "010101", "01", "031", "0001", "2001", "3.3.90.39.00", "01", "011", "001", "001", 400000);
  ficha(33, C, "01", "01", "010101", "01", "031", "0001", "2001", "4.4.90.52.00", "01", "011", "001", "001", 80000);
  // Fundo Municipal de Saúde; line 45 uses the source without a court code.
  ficha(40, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.1.90.11.00", "04", "003", "001", "003", 1600000);
  ficha(41, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.30.00", "04", "007", "004", "001", 450000);
  ficha(42, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.39.00", "04", "007", "004", "001", 800000);
  ficha(43, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.36.00", "04", "003", "001", "003", 90000);
  ficha(44, F, "02", "05", "020501", "10", "301", "0020", "2020", "4.4.90.52.00", "04", "007", "004", "001", 300000);
  ficha(45, F, "02", "05", "020501", "10", "301", "0020", "2020", "3.3.90.39.00", "04", "099", "001", "003", 50000);

  fichasRotina_[P] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18};
  fichasRotina_[C] = {30, 31, 32, 33};
  fichasRotina_[F] = {40, 41, 42, 43, 44, 45};

  // Budget changes of March by decree 012/2010, one of each kind, and one of
  // February that March must not show.
  decreto_({QStringLiteral("012/2010"), P, QStringLiteral("1.234/2009"), dia(3, 10), dia(3, 11),
            QStringLiteral("Abre créditos adicionais ao orçamento de 2010\r\npara atender às despesas d'Educação e Obras.")});
  decreto_({QStringLiteral("013/2010"), P, QStringLiteral("1.234/2009"), dia(3, 25), dia(3, 26),
            QStringLiteral("Abre crédito especial para aquisição de equipamentos.")});
  decreto_({QStringLiteral("005/2010"), P, QStringLiteral("1.234/2009"), dia(2, 12), dia(2, 12),
            QStringLiteral("Suplementa obrigações patronais.")});
  struct Alteracao { int ficha; const char *decreto; int ie; QDate data; double valor; };
  const Alteracao alteracoes[] = {
      {3, "012/2010", 1, dia(3, 10), 50000},    // reinforcement of a line with appropriation
      {4, "012/2010", 1, dia(3, 10), -50000},   // the annulment that pays for it
      {21, "012/2010", 2, dia(3, 10), 80000},   // excess revenue on a new line
      {8, "012/2010", 2, dia(3, 10), 25000},
      {9, "012/2010", 3, dia(3, 10), 40000},    // surplus
      {22, "012/2010", 3, dia(3, 10), 15000},
      {12, "012/2010", 4, dia(3, 10), 200000},  // credit operation
      {20, "013/2010", 4, dia(3, 25), 120000},
      {13, "013/2010", 5, dia(3, 25), 30000},   // reopened credit
      {23, "005/2010", 1, dia(2, 12), 500},
  };
  for (const Alteracao &a : alteracoes)
    desald_({proximo(QStringLiteral("DESALD")), a.ficha, QString::fromLatin1(a.decreto), a.ie, a.data, a.valor});
}

// ------------------------------------------------------------------ revenue

void Gerador::receitaOrcamentaria() {
  const int P = kPrefeitura, C = kCamara, F = kFundoSaude;
  const char *codigos[][2] = {
      {"1.1.1.2.00.00", "Impostos sobre o Patrimônio e a Renda"},
      {"1.1.1.2.02.00", "Imposto Predial e Territorial Urbano - IPTU"},
      {"1.1.1.2.04.31", "IRRF sobre Rendimentos do Trabalho"},
      {"1.1.1.2.08.00", "ITBI - Transmissão Inter Vivos"},
      {"1.1.1.3.05.00", "ISS - Imposto sobre Serviços"},
      {"1.1.2.1.25.00", "Taxa de Licença para Funcionamento"},
      {"1.1.2.2.01.00", "Taxa de Coleta de Lixo"},
      {"1.3.2.5.00.00", "Remuneração de Depósitos Bancários"},
      {"1.7.2.1.01.02", "Cota-Parte do FPM"},
      {"1.7.2.1.01.05", "Cota-Parte do ITR"},
      {"1.7.2.1.33.00", "SUS - Piso de Atenção Básica"},
      {"1.7.2.2.01.01", "Cota-Parte do ICMS"},
      {"1.7.2.2.01.02", "Cota-Parte do IPVA"},
      {"1.7.2.2.07.00", "Royalties do Petróleo - Estado"},
      {"1.7.2.4.01.00", "Transferências do FUNDEB"},
      {"1.9.1.1.00.00", "Multas e Juros de Mora dos Tributos"},
      {"2.4.2.1.00.00", "Convênio FNDE - Construção de Creche"},
      {"7.7.2.1.00.00", "Contribuição Patronal Intraorçamentária"},
      {"9.1.7.2.21.01", "(-) Dedução FUNDEB - FPM"},
      {"9.1.7.2.22.01", "(-) Dedução FUNDEB - ICMS"},
  };
  for (const auto &c : codigos)
    rectab_({QString::fromLatin1(c[0]), QString::fromUtf8(c[1])});

  struct Linha { int ficha, empresa; const char *codre, *balco, *tce; double totor; const char *vg, *vc, *fonte; };
  const Linha linhas[] = {
      // A grouping code used as a revenue line: the court calls it invalid.
      {101, P, "1.1.1.2.00.00", "111101", "11120000", 1000, "001", "001", "001"},
      {102, P, "1.1.1.2.02.00", "111101", "11120200", 1850000, "001", "001", "001"},
      // A second line of IPTU with a negative forecast: the item sums to less.
      {103, P, "1.1.1.2.02.00", "111101", "11120200", -30000, "001", "001", "001"},
      {104, P, "1.1.1.2.04.31", "111101", "11120431", 420000, "001", "001", "001"},
      {105, P, "1.1.1.2.08.00", "111101", "11120800", 310000, "001", "001", "001"},
      {106, P, "1.1.1.3.05.00", "111101", "11130500", 2400000, "001", "001", "001"},
      // Related to a code the court's table does not have.
      {107, P, "1.1.2.1.25.00", "111102", "11212599", 95000, "001", "001", "001"},
      {108, P, "1.1.2.2.01.00", "111102", "11220100", 280000, "001", "001", "001"},
      {109, P, "1.3.2.5.00.00", "111201", "13250000", 150000, "001", "001", "001"},
      {110, P, "1.7.2.1.01.02", "111701", "17210102", 9800000, "001", "001", "001"},
      // ITR: forecast and its cancellation add up to nothing.
      {111, P, "1.7.2.1.01.05", "111701", "17210105", 25000, "001", "001", "001"},
      {112, P, "1.7.2.1.01.05", "111701", "17210105", -25000, "001", "001", "001"},
      {113, P, "1.7.2.2.01.01", "111702", "17220101", 6500000, "001", "001", "001"},
      {114, P, "1.7.2.2.01.02", "111702", "17220102", 900000, "001", "001", "001"},
      {115, P, "1.7.2.2.07.00", "111702", "17220700", 12000000, "001", "004", "010"},
      {116, P, "1.7.2.4.01.00", "111703", "17240100", 5200000, "002", "001", "004"},
      // Not related to the court's table at all.
      {117, P, "1.9.1.1.00.00", "111901", "", 60000, "001", "001", "001"},
      {118, P, "2.4.2.1.00.00", "112401", "24210000", 1500000, "003", "001", "008"},
      {119, P, "7.7.2.1.00.00", "111101", "77210000", 340000, "001", "001", "001"},
      {120, P, "9.1.7.2.21.01", "111701", "91722101", -1960000, "002", "001", "004"},
      {121, P, "9.1.7.2.22.01", "111702", "91722201", -1300000, "002", "001", "004"},
      {130, C, "1.3.2.5.00.00", "111201", "13250000", 12000, "001", "001", "011"},
      {140, F, "1.7.2.1.33.00", "111701", "17213300", 1800000, "004", "001", "007"},
      {141, F, "1.3.2.5.00.00", "111701", "13250000", 20000, "004", "001", "007"},
  };
  for (const Linha &l : linhas) {
    const QString tce = QString::fromLatin1(l.tce);
    recdis_({l.ficha, l.empresa, QString::fromLatin1(l.codre), QString::fromLatin1(l.balco),
             tce.isEmpty() ? nulo : QVariant(tce), tce.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"),
             QStringLiteral("N"), QString::fromLatin1(l.vg), QString::fromLatin1(l.vc),
             QString::fromLatin1(l.fonte), l.totor});
    if (l.totor > 0)
      fichasReceita_ << l.ficha;
  }
  // Extra-budgetary revenue line of the deposits withheld.
  recdis_({190, P, QStringLiteral("5.0.1.1.00.00"), QStringLiteral("322101"), nulo, QStringLiteral("N"),
           QStringLiteral("S"), nulo, nulo, nulo, 0.0});

  // Forecast updates of March: an increase, a reduction and a null one.
  recalp_({proximo(QStringLiteral("RECALP")), 106, dia(3, 12), 150000.0});
  recalp_({proximo(QStringLiteral("RECALP")), 108, dia(3, 12), -10.0});
  recalp_({proximo(QStringLiteral("RECALP")), 109, dia(3, 30), 0.0});
  recalp_({proximo(QStringLiteral("RECALP")), 110, dia(1, 20), 80000.0});
}

// ------------------------------------------------------------------ suppliers

void Gerador::fornecedores() {
  Sorteio &s = s_;
  auto insere = [&](int codif, const QString &nome, const QVariant &documento) {
    desfor_({codif, nome, documento});
    nomeFornecedor_[codif] = nome;
  };
  // The suppliers of the hand-made cases.
  insere(1, QStringLiteral("Papelaria Itaperu Ltda."), cnpjFicticio(s));
  insere(2, QStringLiteral("Construtora Serra d'Água Ltda."), cnpjFicticio(s));
  insere(3, QStringLiteral("Auto Posto São Cristóvão Ltda."), cnpjFicticio(s));
  insere(4, QStringLiteral("José Antônio da Conceição"), cpfFicticio(s));
  insere(5, QStringLiteral("Distribuidora de Alimentos Bom Sabor Ltda."), cnpjFicticio(s));
  insere(6, QStringLiteral("Viação Fluminense d'Oeste Ltda."), cnpjFicticio(s));
  {
    // A CPF whose check digits were mistyped.
    QString cpf = cpfFicticio(s);
    const QChar ultimo = cpf.at(cpf.size() - 1);
    cpf[cpf.size() - 1] = QChar(u'0' + (ultimo.digitValue() + 1) % 10);
    insere(7, QStringLiteral("Raimundo Nonato Gonçalves"), cpf);
  }
  {
    // A CNPJ with one digit missing (13 digits).
    QString cnpj = cnpjFicticio(s);
    cnpj.chop(1);
    insere(8, QStringLiteral("Comercial Três Irmãos Ltda."), cnpj);
  }
  insere(9, QStringLiteral("Cooperativa de Transporte Escolar Ltda."), QStringLiteral("000.000.000-00"));
  // The payroll: no document at all.
  insere(10, QStringLiteral("Folha de Pagamento - Servidores Municipais"), nulo);
  insere(11, QStringLiteral("Instituto Nacional do Seguro Social - INSS"), cnpjFicticio(s));
  insere(12, QStringLiteral("APAE - Associação de Pais e Amigos dos Excepcionais"), cnpjFicticio(s));
  insere(13, QStringLiteral("Maria Aparecida d'Assunção"), cpfFicticio(s));
  insere(14, QStringLiteral("Laboratório Análises Clínicas Itaperu Ltda."), cnpjFicticio(s));
  insere(15, QStringLiteral("Informática & Cia. Comércio Ltda."), cnpjFicticio(s));

  // The everyday suppliers.
  const QStringList ramos = {QStringLiteral("Comércio de Materiais"), QStringLiteral("Serviços Gerais"),
                             QStringLiteral("Distribuidora"), QStringLiteral("Construções"),
                             QStringLiteral("Informática"), QStringLiteral("Gráfica e Editora"),
                             QStringLiteral("Transportes"), QStringLiteral("Alimentos")};
  const QStringList nomes = {QStringLiteral("São Jorge"), QStringLiteral("Boa Esperança"), QStringLiteral("Itaperu"),
                             QStringLiteral("Serra Azul"), QStringLiteral("Três Rios"), QStringLiteral("Guanabara"),
                             QStringLiteral("Araribóia"), QStringLiteral("Nossa Senhora da Glória"),
                             QStringLiteral("Pedra d'Anta"), QStringLiteral("Vale Verde")};
  const QStringList prenomes = {QStringLiteral("Ana"), QStringLiteral("João"), QStringLiteral("Luíza"),
                                QStringLiteral("Sérgio"), QStringLiteral("Fátima"), QStringLiteral("Antônio"),
                                QStringLiteral("Cecília"), QStringLiteral("Márcio")};
  const QStringList sobrenomes = {QStringLiteral("da Silva"), QStringLiteral("Gonçalves"), QStringLiteral("Araújo"),
                                  QStringLiteral("d'Almeida"), QStringLiteral("Conceição"), QStringLiteral("Brandão"),
                                  QStringLiteral("Peçanha"), QStringLiteral("Simões")};
  const int quantos = 60 + 40 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const int codif = 100 + i;
    if (s.chance(20))
      insere(codif, s.escolhe(prenomes) + QLatin1Char(' ') + s.escolhe(sobrenomes) + QLatin1Char(' ')
                        + s.escolhe(sobrenomes), cpfFicticio(s));
    else
      insere(codif, s.escolhe(ramos) + QLatin1Char(' ') + s.escolhe(nomes) + QStringLiteral(" Ltda. %1").arg(i + 1),
             cnpjFicticio(s));
    fornecedoresRotina_ << codif;
  }
}

// ------------------------------------------------------------------ bank accounts

void Gerador::contasBancarias() {
  struct Conta { const char *conta; int empresa; const char *banco, *agencia, *balco, *recur, *vg, *vc, *fonte; };
  const Conta contas[] = {
      {"CAIXA", kPrefeitura, "000", "0000", "311101", "Caixa Geral", "001", "001", "001"},
      {"12345-6", kPrefeitura, "001", "1234-5", "311201", "Movimento Geral", "001", "001", "001"},
      {"23456-7", kPrefeitura, "104", "0321", "311202", "FUNDEB", "002", "001", "004"},
      {"34567-8", kPrefeitura, "237", "2468-1", "311203", "Royalties", "001", "004", "010"},
      {"45678-9", kPrefeitura, "341", "0777", "311204", "Convênio Creche", "003", "001", "008"},
      {"78901-2", kPrefeitura, "001", "1234-5", "311207", "Aplicação", "001", "001", "001"},
      {"56789-0", kCamara, "001", "1234-5", "311205", "Duodécimo", "001", "001", "011"},
      {"67890-1", kFundoSaude, "104", "0321", "311206", "SUS PAB", "004", "001", "007"},
  };
  for (const Conta &c : contas) {
    descon_({QString::fromLatin1(c.conta), c.empresa, QString::fromLatin1(c.banco), QString::fromLatin1(c.agencia),
             QStringLiteral("%1-%2").arg(QString::fromLatin1(c.banco), QString::fromLatin1(c.conta)),
             QString::fromLatin1(c.balco), nulo, QString::fromUtf8(c.recur), dia(1, 2), QStringLiteral("CM"),
             QString::fromLatin1(c.vg), QString::fromLatin1(c.vc), QStringLiteral("01"), QString::fromLatin1(c.fonte),
             nulo, QStringLiteral("01"), nulo, 0.0, 0.0, 0.0, 0.0, 0.0, dia(1, 2, 2009)});
    contas_.insert(QString::fromLatin1(c.conta), {QString::fromLatin1(c.conta), c.empresa, QString::fromLatin1(c.balco)});
    // The balance brought forward opens each cash book.
    if (QString::fromLatin1(c.conta) != QStringLiteral("CAIXA"))
      lancaCaixa(c.empresa, QString::fromLatin1(c.conta), dia(1, 1), nulo, QStringLiteral("Saldo de Balanço de 2009"),
                 c.empresa == kPrefeitura ? 1500000.0 : 300000.0, 0.0, QVariant(dia(1, 1)));
  }
}

QString Gerador::contaDaFicha(int numero) const {
  const Ficha f = fichas_.value(numero);
  if (f.empresa == kCamara)
    return QStringLiteral("56789-0");
  if (f.empresa == kFundoSaude)
    return QStringLiteral("67890-1");
  if (f.foncodigo == QStringLiteral("004") || f.foncodigo == QStringLiteral("005"))
    return QStringLiteral("23456-7");
  if (f.foncodigo == QStringLiteral("010"))
    return QStringLiteral("34567-8");
  if (f.foncodigo == QStringLiteral("008"))
    return QStringLiteral("45678-9");
  return QStringLiteral("12345-6");
}

QVariant Gerador::conciliacaoDe(QDate data) {
  // Most items reach the statement within a week.
  const QDate d = data.addDays(s_.entre(1, 8));
  return d.year() == kAno ? QVariant(d) : nulo;
}

void Gerador::lancaCaixa(int empresa, const QString &conta, QDate data, const QVariant &cheque, const QString &nome,
                         double credito, double debito, const QVariant &conciliacao) {
  ordcai_({proximo(QStringLiteral("ORDCAI")), empresa, conta, data, cheque, nome, credito, debito,
           conciliacao.isNull() ? QStringLiteral("N") : QStringLiteral("S"), conciliacao});
}

// ------------------------------------------------------------------ tenders, contracts, agreements, works

void Gerador::licitacoes() {
  const char *produtos[][4] = {
      {"001.001.001", "Papel A4 75 g/m² - resma com 500 folhas", "RES", "221103"},
      {"001.001.002", "Caneta esferográfica azul", "UN", "221103"},
      {"001.002.001", "Toner para impressora laser", "UN", "221103"},
      {"002.001.001", "Gasolina comum", "L", "221103"},
      {"002.001.002", "Óleo diesel S-500", "L", "221103"},
      {"003.001.001", "Arroz tipo 1 - pacote de 5 kg", "PCT", "221103"},
      {"003.001.002", "Feijão preto tipo 1 - pacote de 1 kg", "PCT", "221103"},
      {"004.001.001", "Microcomputador completo", "UN", "331103"},
      {"004.001.002", "Cadeira giratória com braços", "UN", "331101"},
  };
  for (const auto &p : produtos)
    cadest_({QString::fromLatin1(p[0]), QString::fromUtf8(p[1]),
             QString::fromUtf8(p[1]) + QStringLiteral(" - especificação conforme termo de referência"),
             QString::fromLatin1(p[2]), QString::fromLatin1(p[3])});

  struct Licitacao { const char *numero, *modalidade, *criterio, *objeto; QDate abertura; QVariant adjudicacao, homologacao, publicacao; const char *veiculo; double valor; };
  const Licitacao lics[] = {
      {"PP-004/2010", "PP01", "Menor Preco Unitario",
       "Aquisição de material de expediente\r\npara as secretarias municipais.", dia(2, 10), dia(3, 8), dia(3, 10),
       dia(3, 2), "Diário Oficial do Município", 84500},
      // Homologated on the last day of the month.
      {"TP-002/2010", "TOM3", "Menor Preco Global", "Pavimentação da Rua Barão d'Itaperu e adjacências.", dia(2, 1),
       dia(3, 29), dia(3, 31), dia(1, 15), "Jornal O Fluminense", 1250000},
      // Homologated but never adjudicated.
      {"CC-005/2010", "CCO2", "Menor Preco Unitario", "Aquisição de gêneros alimentícios para a merenda escolar.",
       dia(2, 20), nulo, dia(3, 18), dia(3, 5), "Diário Oficial do Município", 120000},
      {"CO-001/2010", "CON4", "Tecnica e Preco", "Contratação de consultoria para o plano diretor.", dia(1, 10),
       dia(4, 5), dia(4, 9), dia(1, 12), "Diário Oficial do Estado", 300000},
      {"PE-003/2010", "PE01", "Menor Preco Global", "Aquisição de equipamentos de informática.", dia(3, 1),
       dia(3, 19), dia(3, 22), dia(3, 3), "Portal de Compras", 95000},
  };
  for (const Licitacao &l : lics)
    licitacao_({QString::fromLatin1(l.numero), QString::fromLatin1(l.modalidade), QString::fromLatin1(l.criterio),
                QString::fromUtf8(l.objeto), QStringLiteral("PROC-%1").arg(QString::fromLatin1(l.numero).mid(3)),
                l.abertura, l.adjudicacao, l.homologacao, l.publicacao,
                QStringLiteral("Aviso nº %1").arg(QString::fromLatin1(l.numero)), QString::fromUtf8(l.veiculo), l.valor});

  // Quotes: SUBEM 1 marks the item won; an empty price, an empty SUBEM and a
  // quote without budget line are among them.
  struct Cotacao { const char *numlic; int codif, item; const char *cadpro; QVariant ficha; double quant; QVariant preco, subem; };
  const Cotacao cotacoes[] = {
      {"PP-004/2010", 1, 1, "001.001.001", 2, 12.5, 21.90, 1},
      {"PP-004/2010", 1, 2, "001.001.002", 2, 500, 0.85, 0},
      {"PP-004/2010", 5, 1, "001.001.001", 2, 12.5, 23.40, 0},
      {"PP-004/2010", 5, 2, "001.001.002", 2, 500, 0.79, 1},
      {"PP-004/2010", 7, 1, "001.001.001", 2, 12.5, nulo, nulo},
      {"PP-004/2010", 7, 3, "001.002.001", nulo, 40, 0.0, 2},
      {"TP-002/2010", 2, 1, "004.001.002", 13, 1, 1180000.00, 1},
      {"TP-002/2010", 8, 1, "004.001.002", 13, 1, 1245000.00, 2},
      {"CC-005/2010", 5, 1, "003.001.001", 8, 2000, 14.30, 1},
      {"CC-005/2010", 5, 2, "003.001.002", 8, 1500, 6.10, 1},
      {"PE-003/2010", 15, 1, "004.001.001", 12, 20, 2890.00, 1},
      {"PE-003/2010", 4, 1, "004.001.001", 12, 20, 3050.00, 0},
  };
  for (const Cotacao &c : cotacoes)
    cadpro_({QString::fromLatin1(c.numlic), c.codif, c.item, QString::fromLatin1(c.cadpro), c.ficha, c.quant,
             c.preco, c.subem});

  struct Participante { const char *numlic; int codif; const char *status; };
  const Participante participantes[] = {
      {"PP-004/2010", 1, "A"}, {"PP-004/2010", 5, "a"}, {"PP-004/2010", 7, "D"},
      {"TP-002/2010", 2, "A"}, {"TP-002/2010", 8, "D"},
      {"CC-005/2010", 5, "A"},
      {"PE-003/2010", 15, "A"}, {"PE-003/2010", 4, "D"},
  };
  for (const Participante &p : participantes)
    prolic_({QString::fromLatin1(p.numlic), p.codif, nomeFornecedor_.value(p.codif), QString::fromLatin1(p.status)});
}

void Gerador::contratosEConvenios() {
  const int P = kPrefeitura;
  struct Contrato { const char *codigo; int codif; const char *processo, *objeto, *tipo; QDate assinatura, inicio, fim; double valor; QVariant obra; };
  const Contrato contratos[] = {
      {"CT-015/2010", 1, "PP-004/2010", "Fornecimento de material de expediente.", "1", dia(3, 12), dia(3, 15),
       dia(12, 31), 84500, nulo},
      {"CT-016/2010", 2, "TP-002/2010", "Execução das obras de pavimentação da Rua Barão d'Itaperu.", "2", dia(3, 31),
       dia(3, 31), dia(12, 31), 1180000, QStringLiteral("003/2010")},
      // A contract without commitments, of a type the court table lacks.
      {"CT-017/2010", 6, "", "Locação de ônibus para o transporte escolar.", "5", dia(3, 1), dia(3, 1), dia(12, 20),
       96000, nulo},
      {"CT-018/2010", 8, "TP-002/2010", "Fornecimento de meio-fio e manilhas para a obra da Rua Barão d'Itaperu.",
       "8", dia(3, 20), dia(3, 22), dia(9, 30), 64000, QStringLiteral("003/2010")},
      {"CT-044/2009", 3, "PP-021/2009", "Fornecimento de combustível para a frota municipal.", "1", dia(6, 1, 2009),
       dia(6, 1, 2009), dia(5, 31), 240000, nulo},
  };
  for (const Contrato &c : contratos)
    contratos_({QString::fromLatin1(c.codigo), P, c.codif, *c.processo ? QVariant(QString::fromLatin1(c.processo)) : nulo,
                QString::fromUtf8(c.objeto), QString::fromLatin1(c.tipo), c.assinatura, c.inicio, c.fim,
                QStringLiteral("Diário Oficial do Município"), c.assinatura.addDays(3), c.valor,
                QStringLiteral("Lei Federal nº 8.666/93"), c.obra});
  // Amendments of March: one without value nor end date, one with both.
  aditivoContrato_({QStringLiteral("CT-044/2009"), QStringLiteral("1º TERMO ADITIVO"),
                    QStringLiteral("Prorrogação do prazo de vigência\r\npor mais doze meses."), dia(3, 5), nulo, nulo});
  aditivoContrato_({QStringLiteral("CT-044/2009"), QStringLiteral("2º TERMO ADITIVO"),
                    QStringLiteral("Acréscimo de 25% do valor contratado (art. 65 da Lei 8.666/93)."), dia(3, 26),
                    dia(12, 31), 60000.0});

  struct Convenio { const char *convenio, *numero; int codif; const char *papel, *objeto; QDate data, vencimento; const char *lei; double valor; const char *vg, *vc, *fonte; };
  const Convenio convenios[] = {
      {"CV-003/2010", "700123/2009", 12, "CONVENENTE",
       "Construção da creche municipal do bairro Boa Esperança\r\ncom recursos do FNDE.", dia(3, 9), dia(12, 31, 2011),
       "Lei Municipal nº 1.301/2010", 1500000, "003", "001", "008"},
      {"CV-011/2009", "045/2009", 12, "CONCEDENTE", "Transporte escolar dos alunos da zona rural.", dia(8, 3, 2009),
       dia(7, 31), "Lei Municipal nº 1.250/2009", 300000, "003", "002", "009"},
  };
  for (const Convenio &c : convenios)
    convenio_({QString::fromLatin1(c.convenio), P, QString::fromLatin1(c.numero), c.codif, QString::fromLatin1(c.papel),
               QString::fromUtf8(c.objeto), c.data, c.vencimento, c.data.addDays(5), QString::fromUtf8(c.lei), c.valor,
               QString::fromLatin1(c.vg), QString::fromLatin1(c.vc), QString::fromLatin1(c.fonte)});
  aditivoConvenio_({QStringLiteral("CV-011/2009"), QStringLiteral("1º TERMO"),
                    QStringLiteral("Prorrogação de prazo do convênio de transporte escolar."), dia(3, 18), nulo, 0.0});
  aditivoConvenio_({QStringLiteral("CV-011/2009"), QStringLiteral("2º TERMO"),
                    QStringLiteral("Suplementação de recursos para o 2º semestre."), dia(3, 30), dia(6, 30, 2011), 45000.0});
}

void Gerador::obras() {
  obra_({QStringLiteral("003/2010"), kPrefeitura, dia(3, 31),
         QStringLiteral("Pavimentação em paralelepípedos e drenagem\r\nda Rua Barão d'Itaperu."), 180, dia(3, 31), nulo,
         dia(4, 5), QStringLiteral("1 "), 1180000.0, QStringLiteral("TP-002/2010"),
         QStringLiteral("Via sem pavimento, com alagamentos frequentes."), QStringLiteral("S"),
         QStringLiteral("Rua Barão d'Itaperu, trecho entre os nºs 1 e 480"), QStringLiteral("28790000"),
         QStringLiteral("Centro"), QStringLiteral("15451"), QStringLiteral("26 - Pavimentação"), QStringLiteral("07"), 1250.5});
  obra_({QStringLiteral("004/2010"), kPrefeitura, dia(3, 16), QStringLiteral("Reforma do telhado da Escola Municipal São José."),
         60, nulo, nulo, dia(3, 20), QStringLiteral("2"), 48000.0, nulo, nulo, QStringLiteral("N"),
         QStringLiteral("Estrada da Boa Esperança, km 3"), QStringLiteral("28790100"), QStringLiteral("Boa Esperança"),
         QStringLiteral("12361"), QStringLiteral("33 - Outros"), QStringLiteral("01"), 1.0});
  obra_({QStringLiteral("001/2010"), kPrefeitura, dia(1, 11), QStringLiteral("Construção de muro de arrimo."), 90,
         nulo, nulo, dia(1, 20), QStringLiteral("1"), 75000.0, nulo, nulo, QStringLiteral("N"), QStringLiteral("Morro do Cruzeiro"),
         QStringLiteral("28790200"), QStringLiteral("Cruzeiro"), QStringLiteral("15451"), QStringLiteral("27 - Contenção"),
         QStringLiteral("02"), 85.0});
  obraFiscal_({QStringLiteral("003/2010"), QStringLiteral("F001"), dia(4, 5), dia(10, 2)});
  obraFiscal_({QStringLiteral("003/2010"), QStringLiteral("F003"), dia(4, 5), nulo});
  obraFiscal_({QStringLiteral("004/2010"), QStringLiteral("F002"), dia(3, 20), dia(5, 19)});
  obraMedicao_({QStringLiteral("003/2010"), QStringLiteral("1"), dia(4, 5), dia(5, 4), dia(5, 5), 215000.0,
                QStringLiteral("000154"), dia(5, 6), QStringLiteral("F001"), QStringLiteral("F003"),
                QStringLiteral("98765432100"), QStringLiteral("Eng. Paulo Roberto Falcão")});
  obraMedicao_({QStringLiteral("004/2010"), QStringLiteral("1"), dia(3, 20), dia(3, 31), dia(3, 31), 20000.0, nulo,
                nulo, QStringLiteral("F002"), nulo, nulo, QStringLiteral("Engª Cláudia Regina d'Oliveira")});
}

// ------------------------------------------------------------------ expense execution

int Gerador::empenha(const NovoEmpenho &e) {
  const Ficha f = fichas_.value(e.ficha);
  const int pkemp = proximo(QStringLiteral("PKEMP"));
  const int nempg = proximo(QStringLiteral("NEMPG"));
  nempg_[pkemp] = nempg;
  fichaDoEmpenho_[pkemp] = e.ficha;
  codifDoEmpenho_[pkemp] = e.codif;
  despes_({pkemp, f.empresa, nempg, e.ficha, e.codif, f.catec, e.tpem, e.subem, e.datae, e.vadem, e.desco,
           e.produ.isEmpty() ? nulo : QVariant(e.produ), e.proc.isNull() ? QVariant(QStringLiteral("%1/2010").arg(nempg, 5, 10, QLatin1Char('0'))) : e.proc,
           e.numlic, e.contrato,
           e.vinculoDaFicha && !f.vingrupo.isEmpty() ? QVariant(f.vingrupo) : nulo,
           e.vinculoDaFicha && !f.vincodigo.isEmpty() ? QVariant(f.vincodigo) : nulo, e.dtliq, e.dtpag, e.pkempa});
  return pkemp;
}

void Gerador::liquidaEPaga(int pkemp, QDate dtliq, double valor, QDate dtpag, QStringList contas) {
  const int numsub = proximo(QStringLiteral("NUMSUB-%1").arg(pkemp));
  const bool pago = dtpag.isValid();
  const QString ordem = pago ? QStringLiteral("OP%1").arg(proximo(QStringLiteral("ORDPG")), 6, 10, QLatin1Char('0')) : QString();
  dessub_({pkemp, numsub, dtliq, valor, pago ? QVariant(dtpag) : nulo, pago ? QVariant(valor) : nulo,
           pago ? QVariant(ordem) : nulo});
  if (!pago)
    return;
  const int ficha = fichaDoEmpenho_.value(pkemp);
  const int empresa = fichas_.value(ficha).empresa;
  if (contas.isEmpty())
    contas << contaDaFicha(ficha);
  const QString nome = QStringLiteral("Pgto. Emp. %1 - %2").arg(nempg_.value(pkemp)).arg(nomeFornecedor_.value(codifDoEmpenho_.value(pkemp)));
  double resto = valor;
  for (int i = 0; i < contas.size(); ++i) {
    const double parte = i + 1 == contas.size() ? resto : std::round(valor / contas.size() * 100.0) / 100.0;
    resto -= parte;
    const QString cheque = QStringLiteral("%1").arg(850000 + proximo(QStringLiteral("CHEQUE")));
    rateio_({proximo(QStringLiteral("RATEIO")), pkemp, nempg_.value(pkemp), numsub, ordem, contas.at(i), dtpag, parte});
    cheque_({proximo(QStringLiteral("CHEQORD")), ordem, contas.at(i), cheque, parte});
    lancaCaixa(empresa, contas.at(i), dtpag, cheque, nome, parte < 0 ? -parte : 0.0, parte > 0 ? parte : 0.0,
               conciliacaoDe(dtpag));
  }
}

void Gerador::execucaoDosCasos() {
  const QString longo = QStringLiteral(
      "Aquisição de material de expediente para o Gabinete do Prefeito, conforme Pregão Presencial nº 004/2010:\r\n"
      "papel A4 75 g/m², canetas esferográficas, grampeadores, pastas d'arquivo e demais itens da "
      "requisição nº 118/2010 da Secretaria de Administração, com entrega parcelada no exercício e garantia "
      "de substituição dos itens com defeito no prazo de 5 (cinco) dias úteis, observadas as especificações "
      "técnicas do termo de referência.");

  // Supplier, contract and tender as they should be; paid from four bank
  // accounts on one day, two liquidations on the same day.
  NovoEmpenho e1;
  e1.ficha = 2; e1.codif = 1; e1.datae = dia(3, 15); e1.vadem = 8450.00; e1.produ = longo;
  e1.numlic = QStringLiteral("PP-004/2010"); e1.contrato = QStringLiteral("CT-015/2010");
  e1.dtliq = dia(3, 18); e1.dtpag = dia(3, 29);
  const int p1 = empenha(e1);
  liquidaEPaga(p1, dia(3, 18), 2000.00, dia(3, 19),
               {QStringLiteral("12345-6"), QStringLiteral("78901-2"), QStringLiteral("34567-8"), QStringLiteral("23456-7")});
  liquidaEPaga(p1, dia(3, 18), 1500.00, dia(3, 29));
  nota_({proximo(QStringLiteral("NOTA")), p1, QStringLiteral("000000123456"), QStringLiteral("A"), dia(3, 19), 2000.00});
  nota_({proximo(QStringLiteral("NOTA")), p1, QStringLiteral("12"), QStringLiteral("U"), dia(3, 29), 1500.00});
  nota_({proximo(QStringLiteral("NOTA")), p1, QStringLiteral("000000000000"), QStringLiteral("A"), dia(3, 19), 10.00});
  // Its partial reversal, not liquidated.
  NovoEmpenho r1;
  r1.ficha = 2; r1.codif = 1; r1.datae = dia(3, 25); r1.vadem = -150.00; r1.pkempa = p1;
  r1.produ = QStringLiteral("Anulação parcial do empenho nº %1.").arg(nempg_.value(p1));
  empenha(r1);

  // A supplier whose CPF has wrong check digits, with an invoice of no value.
  NovoEmpenho e2;
  e2.ficha = 4; e2.codif = 7; e2.datae = dia(3, 10); e2.vadem = 3200.00; e2.tpem = QStringLiteral("GL");
  e2.subem = QStringLiteral("12"); e2.produ = QStringLiteral("Serviços de manutenção elétrica no prédio da Prefeitura.");
  e2.dtliq = dia(3, 12); e2.dtpag = dia(3, 16);
  const int p2 = empenha(e2);
  liquidaEPaga(p2, dia(3, 12), 3200.00, dia(3, 16));
  nota_({proximo(QStringLiteral("NOTA")), p2, QStringLiteral("000000004321"), QStringLiteral("1"), dia(3, 16), nulo});

  // A contract the contracts register does not have.
  NovoEmpenho e3;
  e3.ficha = 4; e3.codif = 3; e3.datae = dia(3, 4); e3.vadem = 5000.00; e3.contrato = QStringLiteral("CT-999/2009");
  e3.produ = QStringLiteral("Serviços de lavagem da frota oficial.");
  empenha(e3);

  // A tender the tenders register does not have.
  NovoEmpenho e4;
  e4.ficha = 8; e4.codif = 5; e4.datae = dia(3, 22); e4.vadem = 12000.00; e4.tpem = QStringLiteral("ES");
  e4.numlic = QStringLiteral("CC-077/2009"); e4.produ = QStringLiteral("Gêneros alimentícios para a merenda escolar.");
  empenha(e4);

  // Eleven zeros pass the document check; its reversal was liquidated.
  NovoEmpenho e5;
  e5.ficha = 9; e5.codif = 9; e5.datae = dia(3, 5); e5.vadem = 18000.00; e5.tpem = QStringLiteral("ES");
  e5.subem = QStringLiteral("3"); e5.produ = QStringLiteral("Transporte escolar dos alunos da rede municipal - março.");
  e5.dtliq = dia(3, 31); e5.dtpag = dia(3, 31);
  const int p5 = empenha(e5);
  liquidaEPaga(p5, dia(3, 31), 16000.00, dia(3, 31));
  NovoEmpenho r5;
  r5.ficha = 9; r5.codif = 9; r5.datae = dia(3, 31); r5.vadem = -2000.00; r5.pkempa = p5; r5.dtliq = dia(3, 31);
  r5.tpem = QStringLiteral("ES"); r5.produ = QStringLiteral("Anulação do saldo não utilizado.");
  empenha(r5);

  // Payrolls: the supplier "payroll" has no document; the FUNDEB one is paid
  // by transfer (a payment order without cheque record).
  NovoEmpenho e6;
  e6.ficha = 3; e6.codif = 10; e6.datae = dia(3, 1); e6.vadem = 185000.00; e6.tpem = QStringLiteral("GL");
  e6.produ = QStringLiteral("Folha de pagamento dos servidores da Administração - março/2010.");
  e6.dtliq = dia(3, 30); e6.dtpag = dia(3, 31);
  const int p6 = empenha(e6);
  liquidaEPaga(p6, dia(3, 30), 185000.00, dia(3, 31));
  NovoEmpenho e6b = e6;
  e6b.ficha = 10; e6b.vadem = 350000.00;
  e6b.produ = QStringLiteral("Folha do magistério (FUNDEB 60%) - março/2010.");
  const int p6b = empenha(e6b);
  dessub_({p6b, proximo(QStringLiteral("NUMSUB-%1").arg(p6b)), dia(3, 30), 350000.00, dia(3, 31), 350000.00,
           QStringLiteral("OP-TED-0310")});
  lancaCaixa(kPrefeitura, QStringLiteral("23456-7"), dia(3, 31), nulo, QStringLiteral("TED - folha do magistério"), 0.0,
             350000.00, QVariant(dia(3, 31)));
  NovoEmpenho e6c = e6;
  e6c.ficha = 11; e6c.vadem = 42000.00; e6c.codif = 5; e6c.tpem = QStringLiteral("OR");
  e6c.produ = QStringLiteral("Material de consumo para as escolas (FUNDEB 40%).");
  const int p6c = empenha(e6c);
  liquidaEPaga(p6c, dia(3, 20), 42000.00, dia(3, 24));
  // Retentions of March: ISS on the first payment of e1, IRRF (budget
  // revenue) and INSS (no bank account) on the payroll.
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, nulo, p1, QStringLiteral("12345-6"), dia(3, 19), 52.50,
           QStringLiteral("ISS retido")});
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, 104, p6, QStringLiteral("12345-6"), dia(3, 31), 9250.00,
           QStringLiteral("IRRF retido na folha")});
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, nulo, p6, nulo, dia(3, 31), 20350.00,
           QStringLiteral("INSS retido na folha")});

  // Advances: one in March still to be accounted for, one of February
  // accounted for in March.
  NovoEmpenho e7;
  e7.ficha = 4; e7.codif = 13; e7.datae = dia(3, 3); e7.vadem = 1500.00; e7.tpem = QStringLiteral("AD");
  e7.produ = QStringLiteral("Adiantamento para despesas miúdas de pronto pagamento.");
  const int p7 = empenha(e7);
  liquidaEPaga(p7, dia(3, 3), 1500.00, dia(3, 4));
  despesad_({p7, 1, QStringLiteral("A"), nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
             nulo, nulo});
  NovoEmpenho e7b = e7;
  e7b.datae = dia(2, 8); e7b.vadem = 800.00; e7b.codif = 4;
  const int p7b = empenha(e7b);
  liquidaEPaga(p7b, dia(2, 8), 800.00, dia(2, 9));
  despesad_({p7b, 1, QStringLiteral("A"), nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
             dia(3, 25), QStringLiteral("Prestação de contas aprovada pelo controle interno.")});

  // Travel tickets, bought in March and paid.
  NovoEmpenho e8;
  e8.ficha = 6; e8.codif = 6; e8.datae = dia(3, 8); e8.vadem = 980.00; e8.tpem = QStringLiteral("GL");
  e8.subem = QStringLiteral("12"); e8.produ = QStringLiteral("Passagens rodoviárias para servidores em serviço.");
  const int p8 = empenha(e8);
  liquidaEPaga(p8, dia(3, 11), 980.00, dia(3, 12));
  const QString motivo = QStringLiteral(
      "Participação no curso \"Contabilidade Aplicada ao Setor Público\" promovido pelo TCE-RJ,\r\n"
      "com apresentação de certificado à Secretaria d'Administração; deslocamento de ida e volta no mesmo dia, "
      "em veículo de transporte coletivo intermunicipal, conforme autorização do Prefeito Municipal publicada "
      "no órgão oficial.");
  despesad_({p8, 1, QStringLiteral("V"), QStringLiteral("BP-0045871"), QStringLiteral("98.765.432/0001-10"),
             nomeFornecedor_.value(6), dia(3, 9), motivo, QStringLiteral("Rio de Janeiro - RJ"), dia(3, 10),
             QStringLiteral("07:30:00"), dia(3, 10), QStringLiteral("19:45:00"), QStringLiteral("10.311-0"),
             QStringLiteral("Rosângela Pires de Araújo"), 245.00, nulo, nulo});
  despesad_({p8, 2, QStringLiteral("V"), QStringLiteral("BP-0045872"), QStringLiteral("98.765.432/0001-10"),
             nomeFornecedor_.value(6), dia(3, 11), QStringLiteral("Entrega de documentos na Secretaria de Estado de Fazenda."),
             QStringLiteral("Niterói - RJ"), dia(3, 12), QStringLiteral("08:00"), nulo, nulo, QStringLiteral("10.502-3"),
             QStringLiteral("Sebastião Lírio dos Anjos"), 735.00, nulo, nulo});

  // Daily allowances accounted for in March (and registered against the
  // liquidation, for installations that require it).
  NovoEmpenho e9;
  e9.ficha = 5; e9.codif = 13; e9.datae = dia(3, 2); e9.vadem = 840.00; e9.tpem = QStringLiteral("ES");
  e9.subem = QStringLiteral("3"); e9.produ = QStringLiteral("Diárias para viagem a serviço.");
  const int p9 = empenha(e9);
  liquidaEPaga(p9, dia(3, 3), 840.00, dia(3, 4));
  despesad_({p9, 1, QStringLiteral("D"), nulo, nulo, nulo, nulo, motivo, QStringLiteral("Rio de Janeiro - RJ"),
             dia(3, 10), nulo, dia(3, 12), nulo, QStringLiteral("10.600-1"), QStringLiteral("Maria Aparecida d'Assunção"),
             nulo, dia(3, 26), nulo});
  diaria_({p9, 1, QStringLiteral("10.600-1"), QStringLiteral("Maria Aparecida d'Assunção"), motivo, dia(3, 10), dia(3, 12)});

  // A refund commitment of negative value, type "DA", with its refund.
  NovoEmpenho e10;
  e10.ficha = 7; e10.codif = 11; e10.datae = dia(3, 17); e10.vadem = -420.00; e10.tpem = QStringLiteral("DA");
  e10.produ = QStringLiteral("Devolução de contribuição previdenciária recolhida a maior.");
  const int p10 = empenha(e10);
  liquidaEPaga(p10, dia(3, 17), -420.00, dia(3, 17));

  // Works, agreements and the contract with amendments.
  NovoEmpenho e12;
  e12.ficha = 13; e12.codif = 2; e12.datae = dia(3, 31); e12.vadem = 1180000.00; e12.tpem = QStringLiteral("GL");
  e12.contrato = QStringLiteral("CT-016/2010"); e12.numlic = QStringLiteral("TP-002/2010");
  e12.produ = QStringLiteral("Pavimentação da Rua Barão d'Itaperu (contrato CT-016/2010).");
  empenha(e12);
  for (const QDate d : {dia(3, 20), dia(3, 24)}) {
    NovoEmpenho e13;
    e13.ficha = 12; e13.codif = 2; e13.datae = d; e13.vadem = 75000.00; e13.tpem = QStringLiteral("OR");
    e13.produ = QStringLiteral("Construção da creche - convênio FNDE 700123/2009.");
    const int p = empenha(e13);
    liquidaEPaga(p, d.addDays(2), 75000.00, d.addDays(4), {QStringLiteral("45678-9")});
  }
  NovoEmpenho e13b;
  e13b.ficha = 18; e13b.codif = 9; e13b.datae = dia(2, 10); e13b.vadem = 24000.00; e13b.tpem = QStringLiteral("ES");
  e13b.produ = QStringLiteral("Transporte escolar - convênio SEEDUC 045/2009.");
  const int p13b = empenha(e13b);
  liquidaEPaga(p13b, dia(3, 1), 12000.00, dia(3, 3));
  NovoEmpenho e14;
  e14.ficha = 14; e14.codif = 3; e14.datae = dia(1, 5); e14.vadem = 60000.00; e14.tpem = QStringLiteral("GL");
  e14.contrato = QStringLiteral("CT-044/2009"); e14.produ = QStringLiteral("Combustível para a frota - exercício 2010.");
  const int p14 = empenha(e14);
  for (int mes = 1; mes <= 3; ++mes)
    liquidaEPaga(p14, dia(mes, 25), 4800.00, dia(mes, 27));

  // Commitments carried over from 2009: processed (paid and cancelled in
  // March) and not processed.
  NovoEmpenho e15;
  e15.ficha = 91; e15.codif = 1; e15.datae = dia(11, 20, 2009); e15.vadem = 7000.00;
  e15.produ = QStringLiteral("Material de expediente - restos a pagar processados de 2009.");
  e15.proc = QStringLiteral("03311/2009");
  const int p15 = empenha(e15);
  dessub_({p15, proximo(QStringLiteral("NUMSUB-%1").arg(p15)), dia(12, 10, 2009), 3000.00, nulo, nulo, nulo});
  dessub_({p15, proximo(QStringLiteral("NUMSUB-%1").arg(p15)), dia(12, 10, 2009), 3500.00, nulo, nulo, nulo});
  // Paid in March 2010 (the liquidation of 2009 shows up as a new sub-commitment).
  liquidaEPaga(p15, dia(12, 10, 2009), 3000.00, dia(3, 9));
  NovoEmpenho c15;
  c15.ficha = 91; c15.codif = 1; c15.datae = dia(3, 15); c15.vadem = -150.00; c15.pkempa = p15;
  c15.produ = QStringLiteral("Cancelamento de restos a pagar processados.");
  empenha(c15);
  NovoEmpenho e16;
  e16.ficha = 92; e16.codif = 2; e16.datae = dia(12, 15, 2009); e16.vadem = 90000.00;
  e16.produ = QStringLiteral("Drenagem pluvial - restos a pagar não processados de 2009.");
  e16.proc = QStringLiteral("03502/2009");
  const int p16 = empenha(e16);
  liquidaEPaga(p16, dia(3, 20), 80.00, dia(3, 23));
  NovoEmpenho c16;
  c16.ficha = 92; c16.codif = 2; c16.datae = dia(3, 30); c16.vadem = -5000.00; c16.pkempa = p16;
  c16.produ = QStringLiteral("Cancelamento parcial de restos a pagar não processados.");
  empenha(c16);

  // The Câmara and the health fund in March (the fund also spends from the
  // source that has no court code).
  NovoEmpenho e17;
  e17.ficha = 31; e17.codif = 1; e17.datae = dia(3, 11); e17.vadem = 2300.00;
  e17.produ = QStringLiteral("Material de expediente para a Câmara.");
  const int p17 = empenha(e17);
  liquidaEPaga(p17, dia(3, 12), 2300.00, dia(3, 15));
  NovoEmpenho e18;
  e18.ficha = 41; e18.codif = 14; e18.datae = dia(3, 9); e18.vadem = 15000.00;
  e18.produ = QStringLiteral("Exames laboratoriais para a atenção básica.");
  const int p18 = empenha(e18);
  liquidaEPaga(p18, dia(3, 20), 15000.00, dia(3, 26));
  NovoEmpenho e19;
  e19.ficha = 45; e19.codif = 7; e19.datae = dia(3, 12); e19.vadem = 900.00;
  e19.produ = QStringLiteral("Serviços gráficos - campanha de vacinação.");
  const int p19 = empenha(e19);
  liquidaEPaga(p19, dia(3, 15), 900.00, dia(3, 18));
  NovoEmpenho e20;
  e20.ficha = 40; e20.codif = 10; e20.datae = dia(3, 1); e20.vadem = 98000.00; e20.tpem = QStringLiteral("GL");
  e20.produ = QStringLiteral("Folha de pagamento do Fundo Municipal de Saúde - março/2010.");
  const int p20 = empenha(e20);
  liquidaEPaga(p20, dia(3, 30), 98000.00, dia(3, 31));
  NovoEmpenho e21;
  e21.ficha = 30; e21.codif = 10; e21.datae = dia(3, 1); e21.vadem = 120000.00; e21.tpem = QStringLiteral("GL");
  e21.produ = QStringLiteral("Folha de pagamento da Câmara - março/2010.");
  const int p21 = empenha(e21);
  liquidaEPaga(p21, dia(3, 30), 120000.00, dia(3, 31));
}

// ------------------------------------------------------------------ routine movement (scaled)

void Gerador::execucaoRotineira() {
  Sorteio &s = s_;
  const QStringList objetos = {
      QStringLiteral("Aquisição de material de limpeza"), QStringLiteral("Serviços de manutenção predial"),
      QStringLiteral("Fornecimento de combustível"), QStringLiteral("Serviços de publicação oficial"),
      QStringLiteral("Aquisição de gêneros alimentícios"), QStringLiteral("Locação de veículos"),
      QStringLiteral("Serviços de telefonia e internet"), QStringLiteral("Aquisição de medicamentos"),
      QStringLiteral("Consultoria contábil"), QStringLiteral("Manutenção de equipamentos de informática")};
  const QStringList tipos = {QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("OR"),
                             QStringLiteral("GL"), QStringLiteral("ES")};
  const int quantos = 1000 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const int sorteio = s.entre(1, 100);
    const int empresa = sorteio <= 70 ? kPrefeitura : sorteio <= 80 ? kCamara : kFundoSaude;
    NovoEmpenho e;
    e.ficha = s.escolhe(fichasRotina_.value(empresa));
    e.codif = s.escolhe(fornecedoresRotina_);
    e.datae = s.diaDoMes(kAno, s.entre(1, 12));
    e.vadem = s.valor(150, 25000);
    e.tpem = s.escolhe(tipos);
    if (e.tpem != QStringLiteral("OR"))
      e.subem = QString::number(s.entre(1, 12));
    e.produ = s.escolhe(objetos) + QStringLiteral(" - requisição nº %1/2010.").arg(s.entre(1, 999));
    // Liquidations follow the commitment; most are paid within ten days.
    struct Parcela { QDate liq, pag; double valor; };
    QList<Parcela> parcelas;
    const int n = s.entre(2, 5);
    QDate d = e.datae;
    double restante = e.vadem;
    for (int k = 0; k < n && d.year() == kAno; ++k) {
      d = d.addDays(s.entre(0, 20));
      if (d.year() != kAno)
        break;
      const double valor = k + 1 == n ? restante : std::round(e.vadem / n * 100.0) / 100.0;
      restante -= valor;
      QDate pag = d.addDays(s.entre(0, 10));
      if (pag.year() != kAno || !s.chance(87))
        pag = QDate();
      parcelas.append({d, pag, valor});
    }
    if (!parcelas.isEmpty()) {
      e.dtliq = parcelas.last().liq;
      for (const Parcela &p : parcelas)
        if (p.pag.isValid())
          e.dtpag = p.pag;
    }
    const int pkemp = empenha(e);
    bool primeiraNota = s.chance(45);
    for (const Parcela &p : parcelas) {
      liquidaEPaga(pkemp, p.liq, p.valor, p.pag);
      if (primeiraNota && p.pag.isValid()) {
        nota_({proximo(QStringLiteral("NOTA")), pkemp,
               QStringLiteral("%1").arg(s.entre(1, 999999), 12, 10, QLatin1Char('0')), QStringLiteral("1"), p.pag, p.valor});
        primeiraNota = false;
      }
    }
    // A few commitments lose part of their value.
    if (s.chance(3)) {
      NovoEmpenho r = e;
      r.vadem = -std::round(e.vadem * 0.1 * 100.0) / 100.0;
      r.datae = e.datae.addDays(s.entre(1, 30));
      if (r.datae.year() != kAno)
        r.datae = dia(12, 31);
      r.pkempa = pkemp;
      r.dtliq = nulo;
      r.dtpag = nulo;
      r.produ = QStringLiteral("Anulação parcial do empenho nº %1.").arg(nempg_.value(pkemp));
      empenha(r);
    }
  }
}

void Gerador::arrecadacao() {
  Sorteio &s = s_;
  auto contaDaReceita = [](int ficha, int empresa) {
    if (empresa == kCamara)
      return QStringLiteral("56789-0");
    if (empresa == kFundoSaude)
      return QStringLiteral("67890-1");
    if (ficha == 116 || ficha == 120 || ficha == 121)
      return QStringLiteral("23456-7");
    if (ficha == 115)
      return QStringLiteral("34567-8");
    if (ficha == 118)
      return QStringLiteral("45678-9");
    return QStringLiteral("12345-6");
  };
  QSqlQuery linhas(c_.db());
  linhas.setForwardOnly(true);
  if (!linhas.exec(QStringLiteral("SELECT FICHA, EMPRESA, TOTOR, CODRE FROM RECDIS WHERE EXTRA = 'N' AND TOTOR <> 0 ORDER BY FICHA")))
    throw Falha(linhas.lastError().text());
  struct L { int ficha, empresa; double totor; QString codre; };
  QList<L> lista;
  while (linhas.next())
    lista.append({linhas.value(0).toInt(), linhas.value(1).toInt(), linhas.value(2).toDouble(), linhas.value(3).toString()});
  linhas.finish();
  const int partes = 2 * escala_;
  for (const L &l : lista) {
    // The ITR line pair and the grouping line collect nothing; the intra-
    // budget line is corrected in March below.
    if (l.ficha == 101 || l.ficha == 111 || l.ficha == 112 || l.ficha == 103)
      continue;
    for (int mes = 1; mes <= 12; ++mes) {
      if (l.ficha == 119 && mes == 3)
        continue;
      for (int k = 0; k < partes; ++k) {
        const double valor = std::round(l.totor / 12.0 / partes * (0.9 + 0.2 * s.entre(0, 100) / 100.0) * 100.0) / 100.0;
        const QDate data = s.diaDoMes(kAno, mes);
        const QString conta = contaDaReceita(l.ficha, l.empresa);
        receit_({proximo(QStringLiteral("RECEIT")), l.empresa, l.ficha, nulo, conta, data, valor,
                 QStringLiteral("Arrecadação %1").arg(l.codre)});
        lancaCaixa(l.empresa, conta, data, nulo, QStringLiteral("Receita %1").arg(l.codre), valor > 0 ? valor : 0.0,
                   valor < 0 ? -valor : 0.0, conciliacaoDe(data));
      }
    }
  }
  // A revenue item collected with a negative total in March (a refund).
  receit_({proximo(QStringLiteral("RECEIT")), kPrefeitura, 119, nulo, QStringLiteral("12345-6"), dia(3, 22), -5000.00,
           QStringLiteral("Estorno de arrecadação")});
  lancaCaixa(kPrefeitura, QStringLiteral("12345-6"), dia(3, 22), nulo, QStringLiteral("Estorno de arrecadação"), 0.0,
             5000.00, QVariant(dia(3, 23)));
}

void Gerador::lancamentosContabeis() {
  Sorteio &s = s_;
  auto lanca = [&](int empresa, const QString &balco, QDate data, int ie, double debito, double credito) {
    condia_({proximo(QStringLiteral("CONDIA")), empresa, balco, data, ie, debito, credito,
             QStringLiteral("Lançamento %1").arg(contadores_.value(QStringLiteral("CONDIA")))});
  };
  // Every account of an entity's chart has an opening entry.
  for (auto it = balcosDaEmpresa_.cbegin(); it != balcosDaEmpresa_.cend(); ++it)
    for (const QString &balco : it.value())
      lanca(it.key(), balco, dia(1, 2), 10, 0.0, 0.0);
  // March: an account moved only by entries of kind 36, one with kinds 1
  // and 7, and the account without court relationship.
  lanca(kPrefeitura, QStringLiteral("511103"), dia(3, 31), 36, 0.0, 125000.00);
  lanca(kPrefeitura, QStringLiteral("511103"), dia(3, 31), 36, 4000.00, 0.0);
  lanca(kPrefeitura, QStringLiteral("111101"), dia(3, 10), 1, 0.0, 98000.00);
  lanca(kPrefeitura, QStringLiteral("111101"), dia(3, 12), 7, 1200.00, 0.0);
  lanca(kPrefeitura, QStringLiteral("311207"), dia(3, 15), 1, 10000.00, 0.0);
  lanca(kCamara, QStringLiteral("311205"), dia(3, 5), 1, 150000.00, 0.0);
  lanca(kFundoSaude, QStringLiteral("311206"), dia(3, 5), 1, 150000.00, 0.0);

  const QList<int> tipos = {1, 2, 3, 5, 7, 10, 35, 36};
  const int quantos = 10000 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const int sorteio = s.entre(1, 100);
    const int empresa = sorteio <= 70 ? kPrefeitura : sorteio <= 80 ? kCamara : kFundoSaude;
    QString balco = s.escolhe(balcosDaEmpresa_.value(empresa));
    if (balco == QStringLiteral("511103"))
      balco = QStringLiteral("511101");
    const double valor = s.valor(10, 50000);
    const bool debito = s.chance(50);
    lanca(empresa, balco, s.diaDoMes(kAno, s.entre(1, 12)), s.escolhe(tipos), debito ? valor : 0.0, debito ? 0.0 : valor);
  }
}

void Gerador::extratoBancario() {
  Sorteio &s = s_;
  auto banco = [&](int empresa, const QString &conta, const QVariant &contabilizado, QDate extrato,
                   const QVariant &cheque, const QString &nome, double credito, double debito) {
    ordcaiBanco_({proximo(QStringLiteral("ORDCAIBANCO")), empresa, conta, contabilizado, extrato, cheque, nome,
                  credito, debito});
  };
  // Bank fees and interest of every month, already in the books.
  for (const ContaBancaria &c : contas_) {
    if (c.conta == QStringLiteral("CAIXA"))
      continue;
    for (int mes = 1; mes <= 12; ++mes) {
      const QDate fim = QDate(kAno, mes, 1).addMonths(1).addDays(-1);
      if (mes == 3)
        continue;
      banco(c.empresa, c.conta, fim, fim, nulo, QStringLiteral("Tarifa bancária"), 0.0, s.valor(10, 80));
    }
  }
  // March of the main account: a fee and interest still outside the books,
  // a fee the books took in April, and a cheque cleared by the bank.
  const QString conta = QStringLiteral("12345-6");
  banco(kPrefeitura, conta, nulo, dia(3, 30), nulo, QStringLiteral("Tarifa de manutenção de conta"), 0.0, 87.40);
  banco(kPrefeitura, conta, dia(4, 2), dia(3, 31), nulo, QStringLiteral("Rendimento de aplicação automática"), 1320.55, 0.0);
  banco(kPrefeitura, conta, dia(4, 6), dia(3, 31), nulo, QStringLiteral("Tarifa de emissão de talonário"), 0.0, 35.00);
  banco(kPrefeitura, conta, dia(3, 30), dia(3, 30), QStringLiteral("850777"), QStringLiteral("Cheque compensado"), 0.0, 640.00);
  banco(kCamara, QStringLiteral("56789-0"), nulo, dia(3, 31), nulo, QStringLiteral("Tarifa bancária"), 0.0, 22.00);

  // The cash book of March: a cheque issued and not yet cleared, a deposit
  // the bank has not credited, the cheque the bank cleared, and entries of
  // earlier months (and of 2009) reconciled in March.
  lancaCaixa(kPrefeitura, conta, dia(3, 30), QStringLiteral("850776"),
             QStringLiteral("Pagamento a fornecedor - cheque nominal"), 0.0, 2750.00, nulo);
  lancaCaixa(kPrefeitura, conta, dia(3, 31), nulo, QStringLiteral("Depósito de arrecadação do dia"), 18430.27, 0.0, nulo);
  lancaCaixa(kPrefeitura, conta, dia(3, 30), QStringLiteral("850777"), QStringLiteral("Suprimento de fundos"), 0.0,
             640.00, QVariant(dia(3, 30)));
  lancaCaixa(kPrefeitura, conta, dia(2, 26), QStringLiteral("850701"), QStringLiteral("Pagamento de fatura de energia"),
             0.0, 4312.90, QVariant(dia(3, 2)));
  lancaCaixa(kPrefeitura, conta, dia(12, 28, 2009), QStringLiteral("849990"),
             QStringLiteral("Cheque de 2009 apresentado em março"), 0.0, 1200.00, QVariant(dia(3, 3)));
  lancaCaixa(kPrefeitura, QStringLiteral("CAIXA"), dia(2, 27), nulo, QStringLiteral("Suprimento do caixa"), 500.00, 0.0,
             QVariant(dia(3, 1)));
  lancaCaixa(kCamara, QStringLiteral("56789-0"), dia(3, 29), QStringLiteral("000311"),
             QStringLiteral("Pagamento de diárias - vereadores"), 0.0, 1350.00, nulo);
}

// ------------------------------------------------------------------ patrimony and stock

void Gerador::patrimonio() {
  Sorteio &s = s_;
  patD_({1, QStringLiteral("Administração Direta")});
  patD_({2, QStringLiteral("Poder Legislativo")});
  patD_({3, QStringLiteral("Fundo Municipal de Saúde")});
  struct Setor { int codigo; const char *nome; int empresa, destino; };
  const Setor setores[] = {
      {1, "Gabinete do Prefeito", kPrefeitura, 1},
      {2, "Secretaria de Administração", kPrefeitura, 1},
      {3, "Secretaria de Educação - Escola Municipal São José", kPrefeitura, 1},
      {4, "Plenário da Câmara", kCamara, 2},
      {5, "Unidade de Saúde da Família Centro", kFundoSaude, 3},
  };
  for (const Setor &st : setores)
    patS_({st.codigo, QString::fromUtf8(st.nome), st.empresa, st.destino});
  patTipo_({QStringLiteral("A"), QStringLiteral("Aquisição")});
  patTipo_({QStringLiteral("B"), QStringLiteral("Baixa")});
  patTipo_({QStringLiteral("R"), QStringLiteral("Reavaliação")});

  struct Bem { const char *descricao, *balco; int grupo; double valor; };
  const Bem bens[] = {
      {"Mesa de escritório em MDF 1,20 m", "331101", 1, 480.00},
      {"Cadeira giratória com braços", "331101", 1, 390.00},
      {"Armário d'aço com 2 portas", "331101", 1, 760.00},
      {"Microcomputador Core 2 Duo com monitor 17\"", "331103", 3, 2350.00},
      {"Impressora laser monocromática", "331103", 3, 890.00},
      {"Veículo utilitário 1.0 flex", "331102", 2, 32900.00},
      {"Ambulância tipo A - remoção", "331102", 2, 89500.00},
  };
  auto movimento = [&](int bem, const char *tipo, QDate data, double valor, const QString &balco, int setor,
                       const QString &historico) {
    patMov_({proximo(QStringLiteral("PT_MOVBEM")), bem, QString::fromLatin1(tipo), data, valor, balco, setor,
             QStringLiteral("DOC-%1").arg(contadores_.value(QStringLiteral("PT_MOVBEM")), 5, 10, QLatin1Char('0')),
             historico});
  };
  auto bem = [&](const Bem &b, int setor, QDate aquisicao, const QVariant &baixa) {
    const int codigo = proximo(QStringLiteral("PT_CADPAT"));
    const int empresa = setores[setor - 1].empresa;
    pat_({codigo, empresa, QString::fromUtf8(b.descricao), QString::fromLatin1(b.balco), b.grupo,
          QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')), 1.0,
          codigo % 5 == 0 ? QVariant(QStringLiteral("Bem em bom estado de conservação.")) : nulo, setor, b.valor,
          aquisicao, baixa});
    movimento(codigo, "A", aquisicao, b.valor, QString::fromLatin1(b.balco), setor, QStringLiteral("Aquisição - NF"));
    if (!baixa.isNull())
      movimento(codigo, "B", baixa.toDate(), -b.valor, QString::fromLatin1(b.balco), setor,
                QStringLiteral("Baixa por inservibilidade\r\nconforme laudo da comissão."));
    return codigo;
  };
  // Goods of earlier years, of March 2010, and goods written off in March.
  for (int i = 0; i < 7; ++i)
    bem(bens[i], 1 + i % 5, QDate(2007 + i % 3, 1 + i, 10 + i), nulo);
  bem(bens[3], 3, dia(3, 8), nulo);
  bem(bens[1], 2, dia(3, 19), nulo);
  bem(bens[4], 2, dia(6, 2, 2008), QVariant(dia(3, 17)));
  bem(bens[5], 1, dia(4, 15, 2007), QVariant(dia(3, 29)));
  const int reavaliado = bem(bens[6], 5, dia(9, 1, 2008), nulo);
  movimento(reavaliado, "R", dia(3, 31), 4500.00, QStringLiteral("331102"), 5, QStringLiteral("Reavaliação anual"));
  // The routine: goods bought over the years, some of them written off.
  const int quantos = 40 + 20 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const Bem &b = bens[s.entre(0, 6)];
    const QDate aquisicao(s.entre(2006, 2010), s.entre(1, 12), s.entre(1, 28));
    QVariant baixa;
    if (s.chance(10)) {
      const QDate d = aquisicao.addDays(s.entre(30, 900));
      if (d.year() == kAno)
        baixa = d;
    }
    bem(b, s.entre(1, 5), aquisicao.year() == kAno && aquisicao.month() == 12 ? aquisicao.addMonths(-1) : aquisicao, baixa);
  }
}

void Gerador::almoxarifado() {
  Sorteio &s = s_;
  grupo_({QStringLiteral("001"), QStringLiteral("Material de Expediente")});
  grupo_({QStringLiteral("002"), QStringLiteral("Combustíveis e Lubrificantes")});
  grupo_({QStringLiteral("003"), QStringLiteral("Gêneros Alimentícios")});
  grupo_({QStringLiteral("004"), QStringLiteral("Material Permanente")});
  subgrupo_({QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("Papelaria")});
  subgrupo_({QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("Suprimentos de Informática")});
  subgrupo_({QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("Combustíveis")});
  subgrupo_({QStringLiteral("003"), QStringLiteral("001"), QStringLiteral("Merenda Escolar")});
  subgrupo_({QStringLiteral("004"), QStringLiteral("001"), QStringLiteral("Equipamentos e Mobiliário")});
  struct Destino { const char *cod; int empresa; const char *nome; };
  const Destino destinos[] = {
      {"000000001", kPrefeitura, "Almoxarifado Central"},
      {"000000002", kPrefeitura, "Escolas Municipais"},
      {"000000003", kCamara, "Câmara Municipal"},
      {"000000004", kFundoSaude, "Unidade de Saúde da Família"},
  };
  for (const Destino &d : destinos)
    destino_({QString::fromLatin1(d.cod), d.empresa, QString::fromUtf8(d.nome)});
  const QStringList produtos = {QStringLiteral("001.001.001"), QStringLiteral("001.001.002"), QStringLiteral("001.002.001"),
                                QStringLiteral("002.001.001"), QStringLiteral("002.001.002"), QStringLiteral("003.001.001"),
                                QStringLiteral("003.001.002")};
  auto movimento = [&](const Destino &d, const QString &produto, QDate data, const char *tipo, double quant, double valor) {
    movest_({proximo(QStringLiteral("MOVEST")), d.empresa, QString::fromLatin1(d.cod), produto, data,
             QString::fromLatin1(tipo), quant, valor});
  };
  // Stock brought from 2009 and the movement of March in every destination.
  for (const Destino &d : destinos)
    for (const QString &p : produtos) {
      movimento(d, p, dia(12, 15, 2009), "E", 200, 200 * 12.5);
      movimento(d, p, dia(3, 5), "E", 50, 50 * 13.1);
      movimento(d, p, dia(3, 20), "S", 80, 80 * 12.6);
    }
  const int quantos = 500 * escala_;
  for (int i = 0; i < quantos; ++i) {
    const Destino &d = destinos[s.entre(0, 3)];
    const bool entrada = s.chance(45);
    const double quant = s.entre(1, 40);
    movimento(d, s.escolhe(produtos), s.diaDoMes(kAno, s.entre(1, 12)), entrada ? "E" : "S", quant,
              quant * (12 + s.entre(0, 200) / 100.0));
  }
}

} // namespace

bool preencheBancoDemo(QSqlDatabase db, int escala, QMap<QString, qint64> *linhas, QString *motivo) {
  try {
    Gerador g(db, qMax(1, escala));
    g.gera();
    if (linhas)
      *linhas = g.linhas();
    return true;
  } catch (const std::exception &e) {
    db.rollback();
    if (motivo)
      *motivo = QString::fromStdString(e.what());
    return false;
  }
}

} // namespace tcerj::demo
