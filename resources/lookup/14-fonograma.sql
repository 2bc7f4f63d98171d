-- Reference lists of the phonogram record.

-- Classifications. IND_SITUACAO 'A' active, 'I' withdrawn (never deleted);
-- ind_trilha 'S' asks for an arrangement. 543 asks for a pack.
INSERT INTO ISRC_tipo_fonograma_tb (id_tipo_fonograma, dsc_tipo_fonograma, IND_SITUACAO, ind_trilha) VALUES
    (1, 'MUSICAL', 'A', 'N'),
    (2, 'LÍTERO-MUSICAL', 'A', 'N'),
    (3, 'LITERÁRIO', 'A', 'N'),
    (543, 'BIBLIOTECA', 'A', 'N'),
    (544, 'TRILHA', 'A', 'S');

-- Media types.
INSERT INTO ISRC_tipo_midia_tb (id_tipo_midia, dsc_tipo_midia, dt_inclusao, dt_alteracao, is_deleted, usuario) VALUES
    (1, 'CD', '2026-12-13 00:00:00', NULL, 0, 'KEMO'),
    (2, 'DVD', '2026-12-13 00:00:00', NULL, 0, 'KEMO'),
    (3, 'SVCD', '2026-12-13 00:00:00', NULL, 0, 'KEMO'),
    (4, 'VCD', '2026-12-13 00:00:00', NULL, 0, 'KEMO'),
    (5, 'VINIL', '2026-12-13 00:00:00', NULL, 0, 'KEMO'),
    (6, 'BLU-RAY', '2026-12-13 00:00:00', NULL, 0, 'KEMO'),
    (7, 'DIGITAL', '2026-12-13 00:00:00', NULL, 0, 'KEMO');

-- Arrangements of soundtrack phonograms. ind_complemento 'S' asks for a
-- complement text on the phonogram.
INSERT INTO ISRC_arranjo_tb (cod_arranjo, dsc_arranjo, ind_complemento, is_deleted) VALUES
    (1, 'ABERTURA', 'N', 0),
    (2, 'VINHETA', 'N', 0),
    (3, 'ORIGINAL', 'N', 0),
    (4, 'ACAO', 'N', 0),
    (5, 'TENSO', 'N', 0),
    (6, 'SUSPENSE', 'N', 0),
    (7, 'ALEGRE', 'N', 0),
    (8, 'COMICO', 'N', 0),
    (9, 'ENGRACADO', 'N', 0),
    (10, 'ROMANTICO', 'N', 0),
    (11, 'TRISTE', 'N', 0),
    (12, 'SEXY', 'N', 0),
    (13, 'PASSAGEM', 'N', 0),
    (14, 'OUTROS', 'S', 0);

-- Packs of library-music phonograms (classification 543).
INSERT INTO ISRC_pacote_tb (id_pacote, dsc_pacote, is_deleted) VALUES
    (1, 'FAIXA AVULSA', 0),
    (2, 'ÁLBUM', 0),
    (3, 'COLETÂNEA', 0),
    (4, 'TRILHA DE PROGRAMA', 0),
    (5, 'VINHETAS E EFEITOS', 0);

-- Digital aggregators. ind_situacao 'A' active; ind_nacionalidade says for
-- which phonograms the aggregator may assign an ISRC: 'N' national,
-- 'E' foreign, 'A' both.
INSERT INTO ISRC_agregadora_tb (cod_agregadora, nom_agregadora, ind_situacao, sgl_pais, ind_nacionalidade) VALUES
    (1, 'ONERPM', 'A', 'BR', 'A'),
    (2, 'TRATORE', 'A', 'BR', 'A'),
    (3, 'ALTAFONTE', 'A', 'ES', 'A'),
    (4, 'BELIEVE', 'A', 'FR', 'A'),
    (5, 'THE ORCHARD', 'A', 'US', 'A'),
    (6, 'CD BABY', 'A', 'US', 'A'),
    (7, 'DISTROKID', 'A', 'US', 'A'),
    (8, 'TUNECORE', 'A', 'US', 'A'),
    (9, 'DITTO MUSIC', 'A', 'GB', 'A'),
    (10, 'FUGA', 'A', 'NL', 'A'),
    (11, 'AWAL', 'A', 'GB', 'A'),
    (12, 'SYMPHONIC DISTRIBUTION', 'A', 'US', 'A'),
    (13, 'INGROOVES', 'A', 'US', 'A'),
    (14, 'AMUSE', 'A', 'SE', 'A'),
    (15, 'ROUTENOTE', 'A', 'GB', 'A'),
    (16, 'IMUSICIAN', 'A', 'CH', 'A'),
    (17, 'LANDR', 'A', 'CA', 'A');
