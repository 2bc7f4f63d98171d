/*
 * Edits one medley's name and ISWC code through a TfraIAEC button strip, whose callbacks the
 * constructor routes to FormGrava, FormDeleta, FormCancela and FormLock. When shown, a stored
 * medley is read and put straight into altering, while id 0 starts inserting through the frame's
 * hidden "Novo" button. The first committed save takes the id from the stored row, reloads the
 * inputs from the database and opens the medley's works window. Cancelling with nothing stored,
 * and any confirmed delete, close the window.
 */
#include "works/FrmDadosPoutPorrit.h"

#include "core/Aplicacao.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "works/FrmPoutPorritObra.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Formulario;

TfrmDadosPoutPorrit::TfrmDadosPoutPorrit(const Abertura& abertura, int idPoutPorrit, QWidget* parent)
    : TfrmFormBasico(abertura, parent), iId_PoutPorrit(idPoutPorrit)
{
    setupUi();
    // "Novo" is hidden, so insertion only starts from aoMostrar for id 0, when the inputs have
    // never been filled; only the focus needs moving.
    fraDadosPoutPorrit->onFormInsere = [this] {
        txtNome->setFocus();
        return true;
    };
    // Altering needs no preparation, so it is always accepted.
    fraDadosPoutPorrit->onFormAltera = [] { return true; };
    fraDadosPoutPorrit->onFormGrava = [this](Operacao) { return FormGrava(); };
    fraDadosPoutPorrit->onFormDeleta = [this] { FormDeleta(); };
    fraDadosPoutPorrit->onFormCancela = [this] { FormCancela(); };
    fraDadosPoutPorrit->onFormLock = [this](Operacao, bool editando) { FormLock(editando); };
    // The inputs start disabled until aoMostrar puts the frame into inserting or altering.
    FormLock(false);
}

void TfrmDadosPoutPorrit::setupUi()
{
    setObjectName(QStringLiteral("frmDadosPoutPorrit"));
    setWindowTitle(QStringLiteral("Dados do Pout-Pourrit"));
    QWidget* c = corpo();

    fraDadosPoutPorrit = nomeado(new TfraIAEC(c), "fraDadosPoutPorrit");
    // The window holds a single medley, so no second new one can be started from it.
    fraDadosPoutPorrit->cmd_cad_novo->hide();
    btnObras = nomeado(new QPushButton(QStringLiteral("Obras"), c), "btnObras");
    btnObras->setAutoDefault(false);
    btnObras->setEnabled(false);
    conectaProtegido(btnObras, &QPushButton::clicked, this, &TfrmDadosPoutPorrit::btnObrasClick);
    auto* barra = new QHBoxLayout;
    barra->addWidget(fraDadosPoutPorrit);
    barra->addStretch();
    barra->addWidget(btnObras);

    pnlCodigo = nomeado(new QLineEdit(c), "pnlCodigo");
    pnlCodigo->setReadOnly(true);
    pnlCodigo->setFocusPolicy(Qt::NoFocus);
    pnlCodigo->setAlignment(Qt::AlignCenter);
    // Sized to ten digit glyphs plus a fixed margin, enough for the code the read-only box shows.
    pnlCodigo->setMaximumWidth(pnlCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    txtNome = nomeado(new TEditMaiusculo(90, c), "txtNome");
    txtNome->setMinimumWidth(txtNome->fontMetrics().averageCharWidth() * 60);
    txtCodIWC = nomeado(new TEditMaiusculo(11, c), "txtCodIWC");
    // Eleven 'W' glyphs, among the widest letters, so an eleven-letter code is not cut off.
    txtCodIWC->setMaximumWidth(txtCodIWC->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWW")) + 16);

    auto* campos = new QGridLayout;
    campo(campos, 0, 0, QStringLiteral("Código"), pnlCodigo);
    campo(campos, 0, 1, QStringLiteral("Nome *"), txtNome);
    campo(campos, 0, 2, QStringLiteral("Cód. ISWC"), txtCodIWC);
    campos->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addLayout(campos);
    layout->addStretch();
}

void TfrmDadosPoutPorrit::aoMostrar()
{
    // A stored medley goes into altering at once; id 0 goes through the hidden "Novo" button into
    // inserting.
    if (iId_PoutPorrit > 0) {
        carregaCampos();
        fraDadosPoutPorrit->cmd_cad_altera->click();
    } else {
        fraDadosPoutPorrit->cmd_cad_novo->click();
    }
}

void TfrmDadosPoutPorrit::carregaCampos()
{
    // Le gives no value when the row is gone, and a default PoutPorrit then goes through mostra.
    mostra(m_dm.Le(iId_PoutPorrit).value_or(PoutPorrit{}));
}

void TfrmDadosPoutPorrit::mostra(const PoutPorrit& poutPorrit)
{
    // A code of 0 or less shows as an empty box rather than "0".
    pnlCodigo->setText(poutPorrit.codPoutPorrit > 0 ? QString::number(poutPorrit.codPoutPorrit) : QString());
    txtNome->carrega(poutPorrit.nome);
    // Codes from fixed-width columns of older data come padded with blanks.
    txtCodIWC->carrega(poutPorrit.codIWC.trimmed());
}

void TfrmDadosPoutPorrit::FormLock(bool editando)
{
    // A stored medley offers Obras only while it is being edited; a new one only once it is no
    // longer being typed.
    txtNome->setEnabled(editando);
    txtCodIWC->setEnabled(editando);
    // While a new medley is typed it has no id for its works to hang on.
    btnObras->setEnabled(iId_PoutPorrit <= 0 ? !editando : editando);
}

bool TfrmDadosPoutPorrit::FormGrava()
{
    // A name made only of blanks is refused, although what gets stored is the untrimmed text.
    if (txtNome->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nome obrigatório !"));
        txtNome->setFocus();
        return false;
    }
    PoutPorrit p;
    p.idPoutPorrit = iId_PoutPorrit;
    p.nome = txtNome->text();
    p.codIWC = txtCodIWC->text();
    // Taken before Grava, because iId_PoutPorrit changes once the save commits and the works
    // window must open only after a first save.
    const bool novo = iId_PoutPorrit <= 0;
    try {
        // Grava returns the stored row, whose id replaces the 0 of a new medley; on an exception p
        // and iId_PoutPorrit stay as they were.
        p = m_dm.Grava(p);
    } catch (const RegistroExcluido& erro) {
        // Nothing was written; what was typed stays for the user to see.
        p_bDbErro = true;
        Dialogs::warning(windowTitle(), erro.text());
        return false;
    } catch (const DatabaseError& erro) {
        p_bDbErro = true;
        // The database's own text goes out first under the application title, then a general
        // request to check the data.
        Dialogs::information(TAplicacao::titulo(), erro.text());
        Dialogs::warning(windowTitle(), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
        return false;
    }
    // Only a committed save gives the window its medley.
    iId_PoutPorrit = p.idPoutPorrit;
    Dialogs::information(windowTitle(), QStringLiteral("Os dados foram gravados !"));
    // Reloading shows the stored form of the row, such as the code given on first save and the
    // ISWC without padding.
    carregaCampos();
    if (novo)
        btnObrasClick();
    return true;
}

// Cancel reads the row again instead of keeping a copy, so it shows whatever is stored at that
// moment.
void TfrmDadosPoutPorrit::FormCancela()
{
    // Nothing stored to go back to: a new medley, or one deleted meanwhile.
    const std::optional<PoutPorrit> gravado =
        iId_PoutPorrit > 0 ? m_dm.Le(iId_PoutPorrit) : std::optional<PoutPorrit>();
    if (!gravado) {
        close();
        return;
    }
    mostra(*gravado);
}

void TfrmDadosPoutPorrit::FormDeleta()
{
    // A medley never saved has no row to delete.
    if (iId_PoutPorrit <= 0)
        return;
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString recusa =
        QStringLiteral("O Pout-Pourrit não pode ser excluído por estar sendo utilizado num Fonograma!");
    try {
        // A false result is the refusal for a medley in use, reported with the phonogram message.
        if (m_dm.Excluir(iId_PoutPorrit))
            Dialogs::warning(windowTitle(), QStringLiteral("Registro Excluído !"));
        else
            Dialogs::error(windowTitle(), recusa);
    } catch (const RegistroExcluido& erro) {
        Dialogs::warning(windowTitle(), erro.text());
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(QStringLiteral("O registro não pode ser excluído !"), erro));
    }
    // The window closes after every confirmed delete, whether it succeeded, was refused or failed.
    close();
}

void TfrmDadosPoutPorrit::btnObrasClick()
{
    Abertura abertura;
    abertura.janela = this;
    auto* janela = new TfrmPoutPorritObra(abertura);
    janela->iId_PoutPorrit = iId_PoutPorrit;
    // Added as an MDI child only when this window sits in an MDI area; otherwise it is shown on
    // its own.
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}
