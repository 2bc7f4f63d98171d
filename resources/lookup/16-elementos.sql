-- Elements of a work ('O') or of a phonogram ('F') for which the use of
-- generative AI is declared.
INSERT INTO ISRC_elemento_tb (id_elemento, dsc_elemento, ind_uso) VALUES
    (1, 'LETRA', 'O'),
    (2, 'MELODIA', 'O'),
    (3, 'HARMONIA', 'O'),
    (4, 'VOCAIS', 'F'),
    (5, 'INSTRUMENTAIS', 'F'),
    (6, 'ARRANJO', 'F');
