/*
 * Drives the work edit window through the TfraIAEC frame's callbacks. The constructor wires
 * insert, lock, save, cancel and delete to members, and aoMostrar loads the work and then clicks
 * alter or new. m_obra holds the row as last read from TDmDadosObra and is the reference for the
 * stored AI choice. iId_Obra is the work the window stands on, and m_idAnterior keeps the one left
 * by "Novo" so a cancel can return to it. Saving validates, writes through Grava, reloads, and may
 * then open the holders and AI windows.
 */
#include "works/FrmDadosObra.h"

#include "core/Aplicacao.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "works/FrmObraTitular.h"
#include "works/Iswc.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

using namespace Formulario;

namespace {

TfrmDadosObra::AbreDadosIAG& abreDadosIAG()
{
    // This function-local static holds one opener shared by every work window; it stays empty
    // until registraDadosIAG sets it.
    static TfrmDadosObra::AbreDadosIAG abre;
    return abre;
}

constexpr int tamanhoIswc = 11;

// The ISWC box: upper case, at most 11 characters; the printed form
// "T-034.524.680-1", which does not fit, is taken in its compact form.
class ValidadorIswc final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& texto, int& posicao) const override
    {
        // Compacts the upper-cased text and rejects input only when the compact form is longer
        // than 11 characters.
        const QString compacto = Iswc::compacta(texto.toUpper());
        if (compacto.size() > tamanhoIswc)
            return Invalid;
        // When compaction changes the length, the cursor moves to the end of the compact text,
        // since its old position may no longer exist.
        if (compacto.size() != texto.size())
            posicao = int(compacto.size());
        // The text is rewritten in place, so the box only ever holds the compact upper-case form.
        // Any input that is not too long is Acceptable; nothing is Intermediate.
        texto = compacto;
        return Acceptable;
    }
};

} // namespace

void TfrmDadosObra::registraDadosIAG(AbreDadosIAG abre)
{
    abreDadosIAG() = std::move(abre);
}

TfrmDadosObra::TfrmDadosObra(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    // btnTitularesClick calls this factory and does nothing when it returns no window.
    criaTitulares = [](const Abertura& a, int idObra) { return criaObraTitular(a, idObra); };
    setupUi();
    // The genre list is loaded once, at construction.
    cbxGenero->setDataSet(m_dm.MostraGenero());
    fraDadosObra->onFormInsere = [this] { return onFormInsere(); };
    fraDadosObra->onFormLock = [this](Operacao operacao, bool editando) { onFormLock(operacao, editando); };
    fraDadosObra->onFormGrava = [this](Operacao operacao) { return onFormGrava(operacao); };
    fraDadosObra->onFormCancela = [this] { onFormCancela(); };
    fraDadosObra->onFormDeleta = [this] { onFormDeleta(); };
    // The window starts locked, with every field disabled until aoMostrar clicks alter or new.
    onFormLock(Operacao::Nenhuma, false);
}

TfrmDadosObra::~TfrmDadosObra() = default;

void TfrmDadosObra::setupUi()
{
    setObjectName(QStringLiteral("frmDadosObra"));
    setWindowTitle(QStringLiteral("Dados da Obra"));
    QWidget* c = corpo();

    fraDadosObra = nomeado(new TfraIAEC(c), "fraDadosObra");
    btnTitulares = nomeado(new QPushButton(QStringLiteral("Titulares Autorais"), c), "btnTitulares");
    btnTitulares->setToolTip(QStringLiteral("Titulares da Obra"));
    btnDadosIAG = nomeado(new QPushButton(QStringLiteral("Dados da IAG"), c), "btnDadosIAG");
    btnDadosIAG->setToolTip(QStringLiteral("Adiciona elementos de IAG para a obra"));
    for (QPushButton* b : {btnTitulares, btnDadosIAG})
        b->setAutoDefault(false);
    conectaProtegido(btnTitulares, &QPushButton::clicked, this, &TfrmDadosObra::btnTitularesClick);
    conectaProtegido(btnDadosIAG, &QPushButton::clicked, this, &TfrmDadosObra::btnDadosIAGClick);
    auto* barra = new QHBoxLayout;
    barra->addWidget(fraDadosObra);
    barra->addSpacing(12);
    barra->addWidget(btnTitulares);
    barra->addWidget(btnDadosIAG);
    barra->addStretch();

    auto* grupoUm = nomeado(new QGroupBox(c), "grpCodigo");
    pnlCodigo = painelValor(grupoUm, "pnlCodigo");
    txtCodISWC = nomeado(new QLineEdit(grupoUm), "txtCodISWC");
    // Room for the printed form while it is pasted; the validator keeps 11.
    txtCodISWC->setMaxLength(15);
    txtCodISWC->setValidator(new ValidadorIswc(txtCodISWC));
    // The minimum width fits an 11-character sample plus a margin.
    txtCodISWC->setMinimumWidth(txtCodISWC->fontMetrics().horizontalAdvance(QStringLiteral("T0000000000")) + 24);
    lblAvisoISWC = nomeado(new QLabel(Iswc::avisoDigito(), grupoUm), "lblAvisoISWC");
    lblAvisoISWC->setStyleSheet(QStringLiteral("color: #b36b00;"));
    lblAvisoISWC->hide();
    // The warning label is visible exactly while Iswc::digitoNaoConfere holds for the current
    // text.
    connect(txtCodISWC, &QLineEdit::textChanged, this,
            [this](const QString& texto) { lblAvisoISWC->setVisible(Iswc::digitoNaoConfere(texto)); });
    auto* gradeUm = new QGridLayout(grupoUm);
    campo(gradeUm, 0, 0, QStringLiteral("Código:"), pnlCodigo);
    campo(gradeUm, 0, 1, QStringLiteral("Código ISWC:"), txtCodISWC);
    gradeUm->addWidget(lblAvisoISWC, 1, 2);
    gradeUm->setColumnStretch(3, 1);

    auto* grupoDois = nomeado(new QGroupBox(c), "grpDados");
    txtTitulo = nomeado(new TEditMaiusculo(90, grupoDois), "txtTitulo");
    txtSubTitulo = nomeado(new TEditMaiusculo(90, grupoDois), "txtSubTitulo");
    txtVersao = nomeado(new TEditMaiusculo(90, grupoDois), "txtVersao");
    txtTitulo->setMinimumWidth(txtTitulo->fontMetrics().averageCharWidth() * 70);
    cbxGenero = nomeado(new TDblComboBoxText(grupoDois), "cbxGenero");
    cbxGenero->setCampoChave(QStringLiteral("id_genero"));
    cbxGenero->setCampoDesc(QStringLiteral("nome"));
    cbxGenero->setMinimumWidth(220);
    ckbInstrumental = nomeado(new QCheckBox(QStringLiteral("Instrumental"), grupoDois), "ckbInstrumental");
    ckbEstrangeiro = nomeado(new QCheckBox(QStringLiteral("Estrangeiro"), grupoDois), "ckbEstrangeiro");
    cbxUsaIAG = nomeado(new QComboBox(grupoDois), "cbxUsaIAG");
    // Each option shows dscIag and carries tipIag as item data. ValidaDados treats index 0 as the
    // "does not use" choice.
    for (const TDmDadosObra::OpcaoIAG& o : TDmDadosObra::cdsIAG())
        cbxUsaIAG->addItem(o.dscIag, o.tipIag);
    connect(cbxUsaIAG, &QComboBox::currentIndexChanged, this, [this] { cbxUsaIAGChange(); });

    auto* gradeDois = new QGridLayout(grupoDois);
    campo(gradeDois, 0, 0, QStringLiteral("Título Original *"), txtTitulo, 4);
    campo(gradeDois, 2, 0, QStringLiteral("SubTítulo"), txtSubTitulo, 4);
    campo(gradeDois, 4, 0, QStringLiteral("Versão"), txtVersao, 4);
    campo(gradeDois, 6, 0, QStringLiteral("Gênero"), cbxGenero);
    gradeDois->addWidget(ckbInstrumental, 7, 1);
    gradeDois->addWidget(ckbEstrangeiro, 7, 2);
    campo(gradeDois, 6, 3, QStringLiteral("Usa IAG"), cbxUsaIAG);
    gradeDois->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addWidget(grupoUm);
    layout->addWidget(grupoDois);
    layout->addStretch();
}

QString TfrmDadosObra::tipIagGravado() const
{
    // The stored code is trimmed and upper-cased, and is empty when no row is loaded; the
    // comparisons with "N" rely on this.
    return m_obra ? m_obra->tipIag.trimmed().toUpper() : QString();
}

void TfrmDadosObra::aoMostrar()
{
    // Loading comes first, so both the alter and the new paths start from the row just read.
    CarregaDados();
    if (iId_Obra != 0)
        fraDadosObra->cmd_cad_altera->click();
    else
        fraDadosObra->cmd_cad_novo->click();
}

void TfrmDadosObra::CarregaDados()
{
    m_obra = m_dm.MostraDados(iId_Obra);
    // With no row read, m_temElementos is false and the element query is skipped.
    m_temElementos = m_obra && m_dm.TemElementosIAG(m_obra->idObra);
    // When no row is found the fields keep whatever they already show.
    if (m_obra)
        mostra(*m_obra);
}

void TfrmDadosObra::mostra(const Obra& o)
{
    pnlCodigo->setText(QString::number(o.codObra));
    txtTitulo->carrega(o.tituloOriginal);
    txtSubTitulo->carrega(o.subtitulo);
    txtVersao->carrega(o.versao);
    {
        // A stored value is shown as it is, whatever its length.
        const QSignalBlocker bloqueio(txtCodISWC);
        // With the validator off, setText can neither reject nor compact the stored value. It goes
        // back on afterwards so only typing is checked. Signals are blocked so textChanged does
        // not fire.
        const QValidator* validador = txtCodISWC->validator();
        txtCodISWC->setValidator(nullptr);
        // For example, a stored 18-character value raises the limit to 18, while a short one keeps
        // the usual 15.
        txtCodISWC->setMaxLength(std::max(15, int(o.codIswc.size())));
        txtCodISWC->setText(o.codIswc);
        txtCodISWC->setValidator(validador);
    }
    // The label is updated here by hand because textChanged was blocked.
    lblAvisoISWC->setVisible(Iswc::digitoNaoConfere(o.codIswc));
    ckbEstrangeiro->setChecked(!o.nacional);
    ckbInstrumental->setChecked(o.instrumental);
    cbxGenero->setChave(o.idGenero);
    voltaIagGravado();
}

void TfrmDadosObra::voltaIagGravado()
{
    const QSignalBlocker bloqueio(cbxUsaIAG);
    // Selects the option whose text matches the stored code's description. When none matches,
    // findText gives -1 and max turns it into index 0. Signals are blocked so cbxUsaIAGChange runs
    // once, explicitly.
    cbxUsaIAG->setCurrentIndex(std::max(0, cbxUsaIAG->findText(TDmDadosObra::dscIagDe(tipIagGravado()))));
    cbxUsaIAGChange();
}

void TfrmDadosObra::cbxUsaIAGChange()
{
    // An empty current text is replaced by the stored choice, or by option 0 when no row is
    // loaded.
    if (cbxUsaIAG->currentText().isEmpty()) {
        const QSignalBlocker bloqueio(cbxUsaIAG);
        cbxUsaIAG->setCurrentIndex(m_obra ? std::max(0, cbxUsaIAG->findText(TDmDadosObra::dscIagDe(tipIagGravado())))
                                          : 0);
    }
    // Element rows hang only on a work stored as using AI: a choice not yet
    // saved does not open them (a cancel would leave rows on a "NÃO" work).
    const bool usaIag = cbxUsaIAG->currentText().toUpper() != u"NÃO";
    // The button needs all of these: a choice other than "NÃO", a stored work, a stored code that
    // is neither "N" nor empty, and a registered opener. A work stored as "N" keeps the button
    // disabled after another option is picked, until it is saved.
    btnDadosIAG->setEnabled(usaIag && iId_Obra != 0 && m_obra && tipIagGravado() != u"N" &&
                            !tipIagGravado().isEmpty() && bool(abreDadosIAG()));
}

bool TfrmDadosObra::onFormInsere()
{
    // Only acts when a stored work is on screen; on a fresh window the id is already 0.
    if (iId_Obra > 0) {
        // "Novo" on a stored work starts another one: nothing of the work on
        // screen may reach the new row, and its save must not touch the old.
        m_idAnterior = iId_Obra;
        iId_Obra = 0;
        m_obra.reset();
        m_temElementos = false;
        limpa();
        onFormLock(Operacao::Inclusao, true);
    }
    const QSignalBlocker bloqueio(cbxUsaIAG);
    // With signals blocked, picking option 0 does not run cbxUsaIAGChange.
    cbxUsaIAG->setCurrentIndex(0);
    txtCodISWC->setFocus();
    return true;
}

void TfrmDadosObra::limpa()
{
    mostra(Obra());
    // mostra writes a number into the code label even for an empty Obra; clearing it afterwards
    // leaves the new work without a code.
    pnlCodigo->clear();
}

void TfrmDadosObra::onFormLock(Operacao, bool editando)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtTitulo, txtSubTitulo, txtVersao, txtCodISWC, ckbEstrangeiro,
                                                      ckbInstrumental, cbxGenero, cbxUsaIAG})
        w->setEnabled(editando);
    // Off a stored work, the holders and AI buttons are enabled only while the fields are not
    // being edited. On a stored work, holders follow editing and the AI button follows the rules
    // in cbxUsaIAGChange.
    if (iId_Obra < 1) {
        btnTitulares->setEnabled(!editando);
        btnDadosIAG->setEnabled(!editando && bool(abreDadosIAG()));
        return;
    }
    btnTitulares->setEnabled(editando);
    cbxUsaIAGChange();
}

bool TfrmDadosObra::ValidaDados()
{
    if (txtTitulo->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Título obrigatório !"));
        txtTitulo->setFocus();
        return false;
    }
    // Re-queried just before the check, so element rows added or removed in the AI window since
    // loading are counted.
    if (m_obra)
        m_temElementos = m_dm.TemElementosIAG(m_obra->idObra);
    // Choosing option 0 while element rows exist is refused, and the combo goes back to the stored
    // choice.
    if (cbxUsaIAG->currentIndex() == 0 && m_temElementos) {
        Dialogs::warning(captionAtencao(), QStringLiteral("A obra possui elementos de IAG cadastrados. Remova os "
                                                          "elementos antes de indicar que ela não usa IAG."));
        voltaIagGravado();
        return false;
    }
    return true;
}

bool TfrmDadosObra::onFormGrava(Operacao)
{
    fraDadosObra->setFocus();
    if (!ValidaDados())
        return false;
    Obra obra = digitado();
    // Both values are taken before Grava, since CarregaDados replaces m_obra afterwards and
    // passouAUsar needs the state from before the save.
    const bool nova = !m_obra;
    const QString iagAntes = tipIagGravado();
    try {
        // Grava can itself refuse the "does not use" choice when element rows exist, which is the
        // case ValidaDados checks, and that refusal is answered the same way.
        if (m_dm.Grava(obra) == TDmDadosObra::Gravacao::ComElementosIAG) {
            m_temElementos = true;
            Dialogs::warning(captionAtencao(), QStringLiteral("A obra possui elementos de IAG cadastrados. Remova os "
                                                              "elementos antes de indicar que ela não usa IAG."));
            voltaIagGravado();
            return false;
        }
    } catch (const RegistroExcluido& erro) {
        // Nothing was written; what was typed stays for the user to see.
        m_dbErro = true;
        Dialogs::warning(windowTitle(), erro.text());
        return false;
    } catch (const DatabaseError& erro) {
        m_dbErro = true;
        // Two messages appear in turn: first the database text, then a generic request to check
        // the data.
        Dialogs::instance().message(TAplicacao::titulo(), erro.text(), Dialogs::Icon::Information);
        Dialogs::warning(windowTitle(), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
        return false;
    }
    m_dbErro = false;
    // Only now, with the row committed, is the window on a stored work.
    iId_Obra = obra.idObra;
    m_idAnterior = 0;
    Dialogs::information(windowTitle(), QStringLiteral("Os dados foram gravados !"));
    CarregaDados();
    // A newly inserted work goes straight to its holders window.
    if (nova)
        btnTitularesClick();
    // The AI window opens when the saved choice uses AI and the work is either new or was stored
    // as "N" before. A work already stored as using AI does not reopen it.
    const bool passouAUsar = !obra.tipIag.isEmpty() && obra.tipIag != u"N" && (nova || iagAntes == u"N");
    if (passouAUsar)
        btnDadosIAGClick();
    cbxUsaIAGChange();
    return true;
}

Obra TfrmDadosObra::digitado() const
{
    // Starting from the row that was read keeps the stored values of fields this window does not
    // show.
    Obra obra = m_obra.value_or(Obra());
    // The work the window was opened on, even when its row could not be
    // read: a work gone from the list is never inserted again as new.
    obra.idObra = std::max(iId_Obra, 0);
    obra.tituloOriginal = txtTitulo->text();
    obra.subtitulo = txtSubTitulo->text();
    obra.versao = txtVersao->text();
    obra.codIswc = txtCodISWC->text();
    obra.nacional = !ckbEstrangeiro->isChecked();
    obra.instrumental = ckbInstrumental->isChecked();
    // A genre typed that matches none leaves the stored one.
    obra.idGenero = cbxGenero->chave();
    // The combo text is turned back into the stored code.
    obra.tipIag = TDmDadosObra::tipIagDe(cbxUsaIAG->currentText());
    return obra;
}

void TfrmDadosObra::onFormCancela()
{
    // A new work given up after "Novo" goes back to the work it started from.
    const bool voltaAoAnterior = iId_Obra <= 0 && m_idAnterior > 0;
    if (voltaAoAnterior) {
        iId_Obra = m_idAnterior;
        m_idAnterior = 0;
    }
    // Reloading discards what was typed and puts the stored work back on screen.
    if (iId_Obra > 0)
        CarregaDados();
    // Nothing stored to go back to: a new work, or one deleted meanwhile.
    if (iId_Obra <= 0 || !m_obra) {
        close();
        return;
    }
    // Only the return to the earlier work locks the fields here.
    if (voltaAoAnterior)
        onFormLock(Operacao::Nenhuma, false);
}

void TfrmDadosObra::onFormDeleta()
{
    // There is nothing to delete when no row has been read.
    if (!m_obra)
        return;
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString recusa =
        QStringLiteral("A Obra não pode ser excluída por estar sendo utilizada num Pout-Pourrit e/ou Fonograma!");
    try {
        // EmUso means the work is still in use; the data module reports it as a result rather than
        // an exception.
        if (m_dm.Excluir(m_obra->idObra) == TDmDadosObra::Exclusao::EmUso) {
            Dialogs::error(windowTitle(), recusa);
            return;
        }
    } catch (const RegistroExcluido& erro) {
        Dialogs::warning(windowTitle(), erro.text());
        return;
    } catch (const DatabaseError& erro) {
        // A database error shows the same refusal, with the error passed to comMotivo.
        Dialogs::error(windowTitle(), comMotivo(recusa, erro));
        return;
    }
    Dialogs::warning(windowTitle(), QStringLiteral("Registro Excluído !"));
    m_obra.reset();
    close();
}

void TfrmDadosObra::btnTitularesClick()
{
    // No holders window opens before the work is stored or when no factory is set.
    if (iId_Obra < 1 || !criaTitulares)
        return;
    Abertura abertura;
    abertura.janela = this;
    QMdiSubWindow* janela = criaTitulares(abertura, iId_Obra);
    if (!janela)
        return;
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}

void TfrmDadosObra::btnDadosIAGClick()
{
    if (iId_Obra < 1 || !abreDadosIAG())
        return;
    // The opener gets this window and the work id, and any element rows are re-read right after it
    // returns.
    abreDadosIAG()(this, iId_Obra);
    // The rows may have changed: the "NÃO" rule must see them as they are now.
    m_temElementos = m_dm.TemElementosIAG(iId_Obra);
}

void TfrmDadosObra::closeEvent(QCloseEvent* event)
{
    TfrmFormBasico::closeEvent(event);
    // fechada is emitted only when the base class accepts the close, so a refused close does not
    // rerun the search window's query.
    if (event->isAccepted())
        Q_EMIT fechada();
}
