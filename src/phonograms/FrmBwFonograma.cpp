/*
 * Search window for phonograms that opens the phonogram editor. btnPesquisarClick runs MostraDados
 * with the filter and its kind, and stores both so releLista can repeat the search. A double click
 * or Enter opens the chosen phonogram, and the new button opens an empty one, through
 * abreFonograma. When the opened window is destroyed, the list is read again unless this window is
 * itself closing (m_fechando). The copy checkbox's caption tracks the ISRC of the current row.
 */
#include "phonograms/FrmBwFonograma.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "phonograms/FrmDadosFonograma.h"
#include "phonograms/Isrc.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using Formulario::nomeado;

namespace {

const QString rotuloCopia = QStringLiteral("Copiar Titulares Conexos do ISRC: ");

// The stored code shown as CC-RRR-YY-NNNNN; anything else as it is.
QString isrcMascarado(const QVariant& valor)
{
    const QString texto = valor.toString().trimmed();
    // The code is only reformatted when it parses and has exactly Isrc::tamanho characters. A
    // shorter or longer stored value, or one that fails to parse, is shown as stored.
    if (const auto isrc = Isrc::parse(texto); isrc && texto.size() == Isrc::tamanho)
        return isrc->formatado();
    return texto;
}

} // namespace

TfrmBwFonograma::TfrmBwFonograma(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), fCodKemoMusico(abertura.codKemoMusico)
{
    setupUi();
    fraFonograma->onFormInsere = [this] {
        // Returning false tells the frame not to go into its own insert state; NovoFonograma opens
        // the phonogram window instead.
        protegido([this] { NovoFonograma(); });
        // The search window itself never edits.
        return false;
    };
}

TfrmBwFonograma::~TfrmBwFonograma()
{
    // Set before the child window is deleted, so the releLista its destroyed signal triggers
    // returns without touching this half-destroyed window.
    m_fechando = true;
    // A phonogram window still open goes first, through its own cancel path.
    delete m_janela.data();
}

void TfrmBwFonograma::setupUi()
{
    setObjectName(QStringLiteral("frmBwFonograma"));
    setWindowTitle(QStringLiteral("Cadastro de Fonogramas"));
    QWidget* c = corpo();

    fraFonograma = nomeado(new TfraIAEC(c), "fraFonograma");
    // The exclude, alter, save and cancel buttons are hidden, leaving only the frame's other
    // controls in the bar.
    for (QWidget* botao : std::initializer_list<QWidget*>{fraFonograma->cmd_cad_exclui, fraFonograma->cmd_cad_altera,
                                                          fraFonograma->cmd_cad_grava, fraFonograma->cmd_cad_cancela})
        botao->hide();
    QHBoxLayout* barra = Formulario::barra(fraFonograma);

    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro"), c), "grpFiltro");
    rdbTituloObra = nomeado(new QRadioButton(QStringLiteral("Título"), filtro), "rdbTituloObra");
    rdbTituloObra->setChecked(true);
    rdbCodGRA = nomeado(new QRadioButton(QStringLiteral("Cód. GRA"), filtro), "rdbCodGRA");
    rdbCodISRC = nomeado(new QRadioButton(QStringLiteral("Cód. ISRC"), filtro), "rdbCodISRC");
    txtFiltro = nomeado(new TEditMaiusculo(60, filtro), "txtFiltro");
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    // Picking a filter kind moves focus back to the text box, ready for typing.
    for (QRadioButton* r : {rdbTituloObra, rdbCodGRA, rdbCodISRC})
        connect(r, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { protegido([this] { btnPesquisarClick(); }); });
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), filtro), "btnPesquisar");
    btnPesquisar->setAutoDefault(false);
    conectaProtegido(btnPesquisar, &QPushButton::clicked, this, &TfrmBwFonograma::btnPesquisarClick);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rdbTituloObra);
    radios->addWidget(rdbCodGRA);
    radios->addWidget(rdbCodISRC);
    radios->addStretch();
    auto* layoutFiltro = new QGridLayout(filtro);
    layoutFiltro->addLayout(radios, 0, 0, 1, 2);
    layoutFiltro->addWidget(txtFiltro, 1, 0);
    layoutFiltro->addWidget(btnPesquisar, 1, 1);
    layoutFiltro->setColumnStretch(0, 1);

    m_fonogramas = new TModeloLinhas(this);
    m_fonogramas->setColunas({{QStringLiteral("Titulo"), QStringLiteral("Título")},
                              {QStringLiteral("cod_gra"), QStringLiteral("Cód. GRA")},
                              {QStringLiteral("cod_ISRC"), QStringLiteral("Cód. ISRC"), &isrcMascarado},
                              {QStringLiteral("tip_iag"), QStringLiteral("Usa IAG")}});
    DbgFonograma = criaGradeLeitura(c, QStringLiteral("DbgFonograma"), m_fonogramas);
    DbgFonograma->horizontalHeader()->setStretchLastSection(false);
    DbgFonograma->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DbgFonograma->setColumnWidth(1, 110);
    DbgFonograma->setColumnWidth(2, 140);
    DbgFonograma->setColumnWidth(3, 80);
    DbgFonograma->setMinimumSize(680, alturaParaLinhas(DbgFonograma, 12));
    // The grid stays disabled until a search returns rows; an empty result never enables it.
    DbgFonograma->setEnabled(false);
    TfrmFormBasico::declaraEnterProprio(DbgFonograma);
    // Enter on the grid is taken by eventFilter to open the current phonogram.
    DbgFonograma->installEventFilter(this);
    connect(DbgFonograma, &QTableView::doubleClicked, this, [this] { protegido([this] { DbgFonogramaDblClick(); }); });
    // Both a move of the current row and a model reset from a new search refresh the checkbox
    // caption.
    conectaProtegido(DbgFonograma->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     &TfrmBwFonograma::DsFonogramaDataChange);
    connect(m_fonogramas, &QAbstractItemModel::modelReset, this, [this] { DsFonogramaDataChange(); });

    cbxCopiaConexo = nomeado(new QCheckBox(rotuloCopia.trimmed(), c), "cbxCopiaConexo");
    connect(cbxCopiaConexo, &QCheckBox::toggled, this, [this](bool marcado) {
        // Unticking forgets the phonogram to copy. Ticking takes nothing by itself: the id is only
        // taken when the new button is pressed.
        if (!marcado)
            iId_Fono_CopiaConexo = 0;
    });

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addWidget(filtro);
    layout->addWidget(DbgFonograma, 1);
    layout->addWidget(cbxCopiaConexo);
}

void TfrmBwFonograma::closeEvent(QCloseEvent* event)
{
    // Closing with the program: the phonogram window it opened gives up its
    // edit first instead of refusing to close.
    m_fechando = true;
    if (m_janela) {
        m_janela->descartaEdicao();
        m_janela->close();
    }
    TfrmFormBasico::closeEvent(event);
    // If the base class refuses the close, the flag goes back down so later closings of the
    // phonogram window still reread the list.
    if (!event->isAccepted())
        m_fechando = false;
}

void TfrmBwFonograma::aoMostrar()
{
    txtFiltro->setFocus();
}

int TfrmBwFonograma::linhaAtual() const
{
    const int linha = DbgFonograma->currentIndex().row();
    // Gives -1 when there is no current index or it lies past the model's rows.
    return linha >= 0 && linha < m_fonogramas->rowCount() ? linha : -1;
}

void TfrmBwFonograma::btnPesquisarClick()
{
    const QString filtro = txtFiltro->text();
    int tipo = TDmFonograma::Todos;
    if (!filtro.trimmed().isEmpty())
        tipo = rdbTituloObra->isChecked() ? TDmFonograma::Titulo
               : rdbCodGRA->isChecked()   ? TDmFonograma::CodGra
                                          : TDmFonograma::CodIsrc;
    m_fonogramas->setLinhas(m_dm.MostraDados(filtro, tipo));
    m_pesquisou = true;
    // Kept for releLista, which repeats exactly this search.
    m_filtro = filtro;
    m_tipo = tipo;
    if (m_fonogramas->rowCount() == 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Nenhum registro encontrado !"));
        txtFiltro->setFocus();
        return;
    }
    DbgFonograma->setEnabled(true);
    DbgFonograma->setCurrentIndex(m_fonogramas->index(0, 0));
    DbgFonograma->setFocus();
}

void TfrmBwFonograma::releLista()
{
    if (!m_pesquisou || m_fechando)
        return;
    const int linha = linhaAtual();
    // The current phonogram's id is remembered before the model is replaced, since replacing the
    // model resets the current index.
    const int id = linha >= 0 ? TDmFonograma::idFonograma(m_fonogramas->linha(linha)) : 0;
    m_fonogramas->setLinhas(m_dm.MostraDados(m_filtro, m_tipo));
    int nova = -1;
    for (int i = 0; i < m_fonogramas->rowCount() && nova < 0; ++i)
        if (TDmFonograma::idFonograma(m_fonogramas->linha(i)) == id)
            nova = i;
    if (nova < 0 && m_fonogramas->rowCount() > 0)
        nova = std::clamp(linha, 0, m_fonogramas->rowCount() - 1);
    if (nova >= 0)
        DbgFonograma->setCurrentIndex(m_fonogramas->index(nova, 0));
}

void TfrmBwFonograma::DsFonogramaDataChange()
{
    const int linha = linhaAtual();
    // Without a current row, the caption shows the bare label. Otherwise the current ISRC is
    // appended after the label's trailing space.
    cbxCopiaConexo->setText(linha < 0 ? rotuloCopia.trimmed()
                                      : rotuloCopia + TDmFonograma::codIsrc(m_fonogramas->linha(linha)).trimmed());
}

void TfrmBwFonograma::DbgFonogramaDblClick()
{
    const int linha = linhaAtual();
    if (m_fonogramas->rowCount() == 0 || linha < 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return;
    }
    abreFonograma(TDmFonograma::idFonograma(m_fonogramas->linha(linha)));
}

void TfrmBwFonograma::NovoFonograma()
{
    const int linha = linhaAtual();
    // The id is only taken with the box ticked and a row current. Otherwise the id taken on an
    // earlier press is kept.
    if (linha >= 0 && cbxCopiaConexo->isChecked())
        iId_Fono_CopiaConexo = TDmFonograma::idFonograma(m_fonogramas->linha(linha));
    abreFonograma(0);
}

void TfrmBwFonograma::abreFonograma(int idFonograma)
{
    Abertura abertura;
    abertura.janela = this;
    abertura.codKemoMusico = fCodKemoMusico;
    auto* janela = new TfrmDadosFonograma(abertura);
    janela->fCodKemoMusico = fCodKemoMusico;
    janela->iId_Fonograma = idFonograma;
    // The holders to copy are passed only to a new phonogram; an existing one opens without them.
    if (idFonograma == 0)
        janela->iId_Fono_CopiaConexo = iId_Fono_CopiaConexo;
    if (preparaJanela)
        preparaJanela(janela);
    m_janela = janela;
    // The window is created without a Qt parent here, so its destroyed signal is what tells this
    // list to reread after it closes.
    connect(janela, &QObject::destroyed, this, [this] { protegido([this] { releLista(); }); });
    // Added as an MDI subwindow only when this form sits in an MDI area; otherwise it shows as a
    // top-level window.
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}

bool TfrmBwFonograma::eventFilter(QObject* alvo, QEvent* event)
{
    if (alvo == DbgFonograma && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter on the grid open the current phonogram and are consumed. Other keys go
        // on to the base filter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            protegido([this] { DbgFonogramaDblClick(); });
            return true;
        }
    }
    return TfrmFormBasico::eventFilter(alvo, event);
}
