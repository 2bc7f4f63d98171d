#pragma once

#include "core/FrmFormBasico.h"
#include "phonograms/DmFonograma.h"
#include "phonograms/FrmDadosFonograma.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableView;
class TEditMaiusculo;
class TModeloLinhas;
class TfraIAEC;

// "Cadastro de Fonogramas": finds phonograms by title, GRA code or ISRC and
// opens the phonogram window on one of them or on a new one, which may start
// with the holders of the phonogram chosen in the list. The window it opens
// keeps it disabled until it closes; then the list is read again, so a
// phonogram deleted there is no longer offered.
class TfrmBwFonograma : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmBwFonograma(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmBwFonograma() override;

    int fCodKemoMusico = 0;
    // The phonogram whose holders a new one copies; 0 for none. Taken when
    // the new button is pressed with the box ticked, and kept until the box
    // is unticked.
    int iId_Fono_CopiaConexo = 0;

    // Called on every phonogram window before it is shown (tests replace its sub-windows).
    std::function<void(TfrmDadosFonograma*)> preparaJanela;
    TfrmDadosFonograma* janelaFonograma() const { return m_janela; }

    void btnPesquisarClick();
    void DbgFonogramaDblClick();
    void NovoFonograma();

protected:
    void aoMostrar() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

private:
    TfraIAEC* fraFonograma = nullptr;
    QRadioButton* rdbTituloObra = nullptr;
    QRadioButton* rdbCodGRA = nullptr;
    QRadioButton* rdbCodISRC = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTableView* DbgFonograma = nullptr;
    QCheckBox* cbxCopiaConexo = nullptr;

    void setupUi();
    void DsFonogramaDataChange();
    void abreFonograma(int idFonograma);
    int linhaAtual() const;
    // The last search again, without a word, keeping the current phonogram
    // (else the same position).
    void releLista();

    TDmFonograma m_dm;
    TModeloLinhas* m_fonogramas = nullptr;
    QPointer<TfrmDadosFonograma> m_janela;
    bool m_pesquisou = false;
    QString m_filtro;
    int m_tipo = TDmFonograma::Todos;
    bool m_fechando = false;
};
