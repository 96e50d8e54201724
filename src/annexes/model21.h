#pragma once
// Model 21 of deliberation TCE-RJ 200/96, the monthly statement of the stock
// operations ("BENS EM ALMOXARIFADO - DEMONSTRATIVO MENSAL DAS OPERAÇÕES"):
// the figures of the month worked out from the stock balance (consumption
// material) and from the goods of the permanent-material accounts (331...),
// corrected by the user, kept in MODELO21_RJ.XML of the data folder and
// printed with the declaration of the stock's value in words.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "annexes/patrimony_report_support.h"
#include "formatting/decimal_value.h"
#include "data/data_packet.h"

namespace tcerj {

// "Tipo:" of the window, in the order of its list (1, 2, 3).
enum class TipoMaterial { Nenhum = 0, Consumo = 1, Permanente = 2, Ambos = 3 };
inline bool temConsumo(TipoMaterial t) { return t == TipoMaterial::Consumo || t == TipoMaterial::Ambos; }
inline bool temPermanente(TipoMaterial t) { return t == TipoMaterial::Permanente || t == TipoMaterial::Ambos; }

// The working record (one row of MODELO21_RJ.XML).
struct RegistroModelo21 {
  int empresa = 0;             // the catalogue's entity; 0: every entity
  Decimal saldoAnterior;       // "01 - SALDO DO MÊS ANTERIOR"
  Decimal compras;             // " - Compras (1)"
  Decimal doacoes;             // " - Doações (2)"
  Decimal transferencias;      // " - Transferências (3)"
  Decimal devolucoes;          // " - Devoluções (4)"
  Decimal somaEntradas;        // "03 - SOMA ENTRADAS (01 + 02)"
  Decimal requisicaoUso;       // " - Requisições para uso (5)"
  Decimal baixas;              // " - Baixas (6)"
  Decimal somaSaidas;          // "05 - SOMA SAIDAS (04)"
  Decimal valoresEstoque;      // "06 - VALORES EM ESTOQUE" (03 - 05)
  QString valorExtenso;        // the declaration

  // The three computed figures from the others: entries, exits and the stock (03 - 05).
  void recalcula();
  bool operator==(const RegistroModelo21 &) const = default;
};

// What the statement is worked out for: the catalogue's entity and month.
struct PeriodoModelo21 {
  int empresa = 0; // CODEMP
  int ano = 0;     // the year of sDtFimMes
  int mes = 0;     // its month
  QDate inicio() const { return QDate(ano, mes, 1); }
  QDate fim() const;  // the month's last day, "D" of the report
};

// The figures of the month for the chosen material, with the declaration:
//  - consumption: the stock balance of the month (per destination when the
//    stock is held per sector, CADCLI.ESTOQUE_SETOR "1"), without the
//    products of the permanent-material accounts (BALCO 331...), which the
//    patrimony tables give;
//  - permanent: the goods of the accounts 331...: their value at the end of
//    the previous month (their movements up to it), their acquisition prices
//    of the month (each good once) and the value of their disposals of the
//    month (the disposal movements);
//  - both: the sum of the two, the stock being 03 - 05 of the whole record.
// With the stock held per sector and an entity chosen, only that entity's
// destinations and goods count; entity 0 adds up every entity's own figures.
std::optional<RegistroModelo21> calculaModelo21(QSqlDatabase db, const PeriodoModelo21 &p, TipoMaterial tipo,
                                                QString *erro);

// The texts of the figures' queries (values bound: :EMPRESA, :DATA_INI,
// :DATA_FIM). `umaEntidade`: an entity chosen, not 0.
QString sqlConsumoModelo21(bool porSetor, bool umaEntidade);
enum class ParteModelo21 { SaldoAnterior, Compras, Baixas };
QString sqlPermanenteModelo21(ParteModelo21 parte, bool porSetor, bool umaEntidade);

// "Declaro que o estoque em 31/03/2010 de Material de Consumo, importa em
// R$ 1.234,56 ( MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS
// CENTAVOS )", naming the material chosen.
QString declaracaoModelo21(TipoMaterial tipo, const QDate &fim, const Decimal &valor);

inline const QString kArquivoModelo21 = QStringLiteral("MODELO21_RJ.XML");
DataPacket pacoteModelo21(const RegistroModelo21 &r);
std::optional<RegistroModelo21> registroDoPacote(const DataPacket &p);
// Replaces the data folder's MODELO21_RJ.XML whole, or leaves it as it was.
bool gravaModelo21(const QString &pastaDados, const RegistroModelo21 &r, QString *erro = nullptr);

// The entity the statement's header names (Retorna_Entidade).
struct EntidadeModelo21 {
  QString nome;
  QString endereco;
  QString cnpj;
  QString cidade;
};

// The three boxes of the register of signers for the entity (0: the installation's).
QVector<Signatario> assinaturasModelo21(QSqlDatabase db, int empresa);

struct CabecalhoModelo21 {
  EntidadeModelo21 entidade;
  QString ano;                     // AnoATUAL
  QVector<Signatario> assinaturas; // in the order of the boxes
};
RelatorioModelo relatorioModelo21(QSqlDatabase db, const RegistroModelo21 &r, TipoMaterial tipo,
                                  const QDate &fim, const CabecalhoModelo21 &c);

} // namespace tcerj
