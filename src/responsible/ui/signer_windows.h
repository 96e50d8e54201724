#pragma once
#include <QDialog>
#include <QList>

#include "responsible/signer_keys.h"

class QLineEdit;
class QPushButton;

namespace tcerj {

// The three small windows that keep signers in section DUVUD of the program
// folder's KVOR.INI: they read the keys when shown, "&OK" writes every field
// back to its key (the rest of the file untouched) and leaves the window open.
class JanelaSignatarios : public QDialog {
  Q_OBJECT
public:
  // One group (or page) of fields: its title and the signer it edits.
  struct Grupo {
    QString titulo;
    SignatarioIni signatario;
  };
  enum class Forma { Grupos, Paginas };

public Q_SLOTS:
  void grava(); // "&OK"

protected:
  JanelaSignatarios(const char *nome, const QString &titulo, Forma forma, QList<Grupo> grupos,
                    const QString &textoSair, QWidget *parent);
  void showEvent(QShowEvent *ev) override;

private:
  struct Campos {
    QLineEdit *nome = nullptr;
    QLineEdit *cargo = nullptr; // none for a signer without a post key
    QLineEdit *matricula = nullptr;
  };
  QList<Grupo> m_grupos;
  QList<Campos> m_campos;
  QPushButton *btnOk;
  QPushButton *btnSair;
};

// "Responsáveis pelo Patrimônio": ELABORADOR/ELE_MAT and CONFERIDOR/CON_MAT.
class TfrmCadResponsavel : public JanelaSignatarios {
  Q_OBJECT
public:
  explicit TfrmCadResponsavel(QWidget *parent = nullptr);
};

// "Responsáveis pela Contábilidade": the accountant (CONT_*) and the treasurer (TESO_*).
class TfrmCadResponsavelCont : public JanelaSignatarios {
  Q_OBJECT
public:
  explicit TfrmCadResponsavelCont(QWidget *parent = nullptr);
};

// "Responsáveis pelo Almoxarifado": the stores keeper (ALMOX_RESP...), the
// conference page (ALMOX_NOMEVISTO...) and the approval page (ALMOX_NOMECONF...).
class TfrmCadResponsavelAlmox : public JanelaSignatarios {
  Q_OBJECT
public:
  explicit TfrmCadResponsavelAlmox(QWidget *parent = nullptr);
};

// The menu items: each window, modal.
void abreResponsaveisPatrimonio(QWidget *parent);
void abreResponsaveisContabilidade(QWidget *parent);
void abreResponsaveisAlmoxarifado(QWidget *parent);

} // namespace tcerj
