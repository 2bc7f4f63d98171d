/*
 * Checks that TDmDadosFonograma stores and returns a phonogram's data unchanged. A row is reserved
 * with IncluiTemporario, written with GravaNovo together with its ISRC code, read back with Le,
 * then overwritten with GravaAlteracao, which takes no ISRC. TituloObra and NomePoutPorrit must
 * give a value only for rows whose is_deleted is 0.
 */
#include "phonograms/DmDadosFonograma.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "ScriptedDialogs.h"
#include "core/Errors.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

// Every column the phonogram window shows, compared one by one.
void confere(const FonogramaGravado& lido, const DadosFonograma& d, const QString& isrc)
{
    // The ISRC code sits outside dados, so it is checked on its own, and incluido must be true for
    // any id that was written.
    const DadosFonograma& l = lido.dados;
    EXPECT_EQ(l.codGra, d.codGra);
    EXPECT_EQ(l.numCatalogo, d.numCatalogo);
    EXPECT_EQ(l.emissao, d.emissao);
    EXPECT_EQ(l.gravacaoPropria, d.gravacaoPropria);
    EXPECT_EQ(l.nacional, d.nacional);
    EXPECT_EQ(l.instrumental, d.instrumental);
    EXPECT_EQ(l.publicacaoSimultanea, d.publicacaoSimultanea);
    EXPECT_EQ(l.minutos, d.minutos);
    EXPECT_EQ(l.segundos, d.segundos);
    EXPECT_EQ(l.gravacao, d.gravacao);
    EXPECT_EQ(l.lancamento, d.lancamento);
    EXPECT_EQ(l.obs, d.obs);
    EXPECT_EQ(l.idGenero, d.idGenero);
    EXPECT_EQ(l.idTipoFonograma, d.idTipoFonograma);
    EXPECT_EQ(l.idTipoMidia, d.idTipoMidia);
    EXPECT_EQ(l.idPaisOrigem, d.idPaisOrigem);
    EXPECT_EQ(l.idPaisPublicacao, d.idPaisPublicacao);
    EXPECT_EQ(l.codArranjo, d.codArranjo);
    EXPECT_EQ(l.complementoArranjo, d.complementoArranjo);
    EXPECT_EQ(l.idPacote, d.idPacote);
    EXPECT_EQ(l.idObra, d.idObra);
    EXPECT_EQ(l.idPoutPorrit, d.idPoutPorrit);
    EXPECT_EQ(l.codAgregadora, d.codAgregadora);
    EXPECT_EQ(l.tipIag, d.tipIag);
    EXPECT_EQ(lido.codIsrc, isrc);
    EXPECT_TRUE(lido.incluido);
}

// Each test gets its own TDmDadosFonograma working on the fixture's database.
class FonogramaGravadoTest : public FixtureDados
{
protected:
    TDmDadosFonograma m_dm;
};

// What the window loads is what a save wrote: a renamed column shows here.
TEST_F(FonogramaGravadoTest, ASavedPhonogramComesBackFieldByField)
{
    DadosFonograma cheio;
    cheio.codGra = QStringLiteral("GRA-77");
    cheio.numCatalogo = QStringLiteral("cat 12");
    cheio.emissao = QDate(2026, 1, 2);
    cheio.gravacaoPropria = false;
    cheio.nacional = false;
    cheio.instrumental = true;
    cheio.publicacaoSimultanea = true;
    cheio.minutos = 3;
    cheio.segundos = 0; // zero seconds is a value, not an empty box
    cheio.gravacao = QDate(2024, 2, 29);
    cheio.lancamento = QDate(2025, 12, 31);
    // Three hundred characters followed by " fim": a note cut short would lose the tail and fail
    // the comparison.
    cheio.obs = QString(300, u'x') + QStringLiteral(" fim");
    cheio.idGenero = 2;
    cheio.idTipoFonograma = 3;
    cheio.idTipoMidia = 4;
    cheio.idPaisOrigem = 5;
    cheio.idPaisPublicacao = 6;
    cheio.codArranjo = 7;
    cheio.complementoArranjo = QStringLiteral("de cordas");
    cheio.idPacote = 8;
    cheio.idObra = 9;
    cheio.idPoutPorrit = 10;
    cheio.codAgregadora = 11;
    cheio.tipIag = QStringLiteral("P");
    const int id = m_dm.IncluiTemporario();
    m_dm.GravaNovo(id, cheio, QStringLiteral("BRABC2600001"));
    confere(m_dm.Le(id), cheio, QStringLiteral("BRABC2600001"));

    // The other way round: flags on, nothing optional.
    DadosFonograma vazio;
    // Default-constructed, so every optional field is empty; GravaAlteracao must clear the values
    // the first save left, not keep them.
    vazio.gravacaoPropria = true;
    vazio.nacional = true;
    m_dm.GravaAlteracao(id, vazio);
    // The ISRC given to GravaNovo must still be there, since GravaAlteracao is not handed one.
    confere(m_dm.Le(id), vazio, QStringLiteral("BRABC2600001"));

    // A phonogram without a row reads as all empty, never saved.
    const FonogramaGravado nenhum = m_dm.Le(id + 1000);
    EXPECT_FALSE(nenhum.incluido);
    EXPECT_FALSE(nenhum.dados.gravacaoPropria);
    EXPECT_FALSE(nenhum.dados.minutos.has_value());
    EXPECT_TRUE(nenhum.codIsrc.isEmpty());
}

TEST_F(FonogramaGravadoTest, TitleOfAWorkAndNameOfAMedleyOnlyWhenLive)
{
    // is_deleted is 0 for a live row and -1 for a deleted one, in both tables.
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_obra_tb (id_obra, titulo_original, is_deleted) VALUES"
                                  " (1, 'VIVA', 0), (2, 'APAGADA', -1)"));
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_PoutPorrit_tb (id_poutporrit, nome, is_deleted) VALUES"
                                  " (1, 'MEDLEY', 0), (2, 'VELHO', -1)"));
    EXPECT_EQ(m_dm.TituloObra(1), std::optional<QString>(QStringLiteral("VIVA")));
    EXPECT_FALSE(m_dm.TituloObra(2).has_value());
    // Id 3 has no row at all and reads the same as a deleted one.
    EXPECT_FALSE(m_dm.TituloObra(3).has_value());
    EXPECT_EQ(m_dm.NomePoutPorrit(1), std::optional<QString>(QStringLiteral("MEDLEY")));
    EXPECT_FALSE(m_dm.NomePoutPorrit(2).has_value());
}

} // namespace
