#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Which phonograms an export covers: an interval of ISRC codes, compared as
// text and inclusive, or a list of codes.
// One export of the history, as the history tab lists it.
struct ExportacaoFeita
{
    int idExportacao = 0;
    QDateTime quando;
    QString arquivo;
};

struct SelecaoExportacao
{
    bool intervalo = true;
    QString primeiro;
    QString ultimo;
    QStringList codigos;

    static SelecaoExportacao porIntervalo(const QString& primeiro, const QString& ultimo)
    {
        return {true, primeiro, ultimo, {}};
    }
    static SelecaoExportacao porLista(const QStringList& codigos) { return {false, {}, {}, codigos}; }
};

// The parameter row as the export writes it into every record.
struct ParametrosExportacao
{
    QString sglIfpi;        // registrant code, as stored
    QString sglRadicalIfpi; // country code, as stored
    QString versao;         // "0" when it cannot be read
};

// Data module of the export: the checks before it, the selections that feed
// each section of the file, the parameter readers and the export history.
// Selections bind one parameter per code. Every operation throws
// DatabaseError when the database refuses.
class TDmExportaFono : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    // Checks before the export: true when the item is pending.
    bool ObraSemAutor(int iId_obra);
    bool PoutSemObra(int iId_poutporrit);
    bool FonoSemPF(int iId_fonograma);
    bool FonoEstrangeiroSemLI(int iId_fonograma);
    bool FonoEstrangeiroSemPF(int iId_fonograma);
    bool FonoEstrangeiroComPF_LI_Duplicado(int pIdFonograma);
    bool FonoSemInterprete(int iId_fonograma);
    bool MusicoSemInstrumento(int iId_fonograma);
    bool FonoSemDadosIAG(int iId_fonograma);

    // Section selections, read forward only, each in a fixed order.
    QSqlQuery BuscaTIT_Titular(const SelecaoExportacao& selecao);
    QSqlQuery BuscaOBM_Obra(const SelecaoExportacao& selecao);
    QSqlQuery BuscaPOP_Pout(const SelecaoExportacao& selecao);
    QSqlQuery BuscaCOL_Coletivo(const SelecaoExportacao& selecao);
    QSqlQuery BuscaFON_Fonograma(const SelecaoExportacao& selecao);

    // The same detail rows for every group of a selection at once, each with
    // the group's key as `chave_grupo`, in the order of the section's groups
    // and then of the table's key; the writer reads them alongside the groups.
    QSqlQuery BuscaOBM_TitularesSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaOBM_ElementosSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaPOP_ObrasSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaCOL_TitularesSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaFON_ColetivosSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaFON_TitularesSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaFON_InstrumentosSelecao(const SelecaoExportacao& selecao);
    QSqlQuery BuscaFON_ElementosSelecao(const SelecaoExportacao& selecao);

    // The live parameter row; nothing when there is none.
    std::optional<ParametrosExportacao> RetornaParametros();
    // Registrant and country codes of the parameter rows, by producer person.
    QHash<int, std::pair<QString, QString>> ProdutoresParametro();
    int SeqArqExportacao();

    // The phonograms of the selection for the history: id_fonograma, cod_ISRC
    // and titulo (the work's title, or the medley's name), by code.
    QSqlQuery BuscaFonogramasExportacao(const SelecaoExportacao& selecao);
    // Records one export and its phonograms (one row per distinct code) in one
    // transaction; answers the export's id.
    int GravaHistoricoExportacao(const QString& arquivo, const SelecaoExportacao& selecao);
    // id_exportacao, dat_exportacao, nom_arquivo, newest first.
    Linhas MostraExportacoes();
    static ExportacaoFeita exportacao(const QSqlRecord& linha);
    // cod_isrc, titulo of one export, by code.
    Linhas MostraDadosExportacao(int idExportacao);
    // The phonogram with exactly that ISRC: id_fonograma, cod_ISRC, titulo.
    Linhas MostraFonograma(const QString& codigo);
    // The title of a row of MostraFonograma or MostraDadosExportacao.
    static QString titulo(const QSqlRecord& linha);

private:
    // A query over the selection: `consulta` reads the tables `sel` (its
    // phonograms) and `obras` (the works they record, directly or through
    // their medleys).
    QSqlQuery sobreSelecao(const SelecaoExportacao& selecao, const QString& consulta);
    // Detail rows of the phonograms of a selection, in the order of the FON
    // groups; `binds` carries the parameters of `condicao`.
    QSqlQuery detalheFonogramas(const SelecaoExportacao& selecao, const QString& colunas, const QString& juncoes,
                                const QString& condicao, const QString& ordem, QVariantMap binds = {});
};
