#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

namespace tcerj::demo {

// The fictional municipality of the demo.
QString nomeDoMunicipio();           // "Santa Cecília d'Itaperu"
QString nomeDoCliente();             // CADCLI.CLNT1 (the prefeitura)

// Codes of the demo entities.
inline constexpr int kPrefeitura = 1;
inline constexpr int kCamara = 2;
inline constexpr int kFundoSaude = 3;
inline constexpr int kUnidadePrefeitura = 5123; // CODAUDESP of entity 1
inline constexpr int kUnidadeCamara = 5124;     // CODAUDESP of entity 2; entity 3 has none

// Supplier codes (DESFOR.CODIF), each kind from a range of its own so that no
// scale makes two of them meet: the hand-made cases 1 to 15, the advance
// holders of the D200 annexes 901 to 903, and the routine suppliers from 100
// up to 899 and then from 1000 up, as many as the scale asks for.
inline constexpr int kFornecedoresManuais = 15;
inline constexpr int kFornecedoresAdiantamento[] = {901, 902, 903};
int quantosFornecedoresRotina(int escala);
int codigoFornecedorRotina(int i); // the i-th routine supplier, from 0
// Every supplier code the demo of that scale writes, in the order written.
QList<int> codigosFornecedores(int escala);

// Fills an empty accounting database (built from db/) with the exercise 2010
// of the demo municipality. `escala` multiplies the volume of the routine
// movement (commitments, payments, journal entries, collections); the
// hand-made cases that every layout and report needs are the same at every
// scale. Rows go in through prepared INSERTs in large transactions.
// Returns the number of rows written per table; on failure returns false and
// leaves the reason in `motivo` (the database is then incomplete).
bool preencheBancoDemo(QSqlDatabase db, int escala, QMap<QString, qint64> *linhas, QString *motivo);

} // namespace tcerj::demo
