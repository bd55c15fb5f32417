-- Departments of the emergency centre and the departure destinations.

-- "JZZX" is the whole centre. The emergency departments and rooms below it are
-- counted in the emergency statistics (mjpb = 1); the specialist departments
-- that are called to consultations are counted as well; the two grouping rows
-- are not. 急诊中医科 is no longer in use (zfpb = 1).
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZZX', '急诊中心', 0, 0, 0, NULL, NULL, '|JZZX|', '|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZNK', '急诊内科', 1, 1, 0, 'JZZX', '急诊中心', '|JZNK|JZZX|', '|急诊内科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZWK', '急诊外科', 2, 1, 0, 'JZZX', '急诊中心', '|JZWK|JZZX|', '|急诊外科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZEK', '急诊儿科', 3, 1, 0, 'JZZX', '急诊中心', '|JZEK|JZZX|', '|急诊儿科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZFK', '急诊妇产科', 4, 1, 0, 'JZZX', '急诊中心', '|JZFK|JZZX|', '|急诊妇产科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZYK', '急诊眼科', 5, 1, 0, 'JZZX', '急诊中心', '|JZYK|JZZX|', '|急诊眼科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZEB', '急诊耳鼻喉科', 6, 1, 0, 'JZZX', '急诊中心', '|JZEB|JZZX|', '|急诊耳鼻喉科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZSJ', '急诊神经科', 7, 1, 0, 'JZZX', '急诊中心', '|JZSJ|JZZX|', '|急诊神经科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('QJS', '抢救室', 8, 1, 0, 'JZZX', '急诊中心', '|QJS|JZZX|', '|抢救室|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('LGS', '留观室', 9, 1, 0, 'JZZX', '急诊中心', '|LGS|JZZX|', '|留观室|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('EICU', '急诊监护室', 10, 1, 0, 'JZZX', '急诊中心', '|EICU|JZZX|', '|急诊监护室|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('JZZY', '急诊中医科', 11, 1, 1, 'JZZX', '急诊中心', '|JZZY|JZZX|', '|急诊中医科|急诊中心|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('HZKS', '会诊科室', 20, 0, 0, NULL, NULL, '|HZKS|', '|会诊科室|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('XNK', '心血管内科', 21, 1, 0, 'HZKS', '会诊科室', '|XNK|HZKS|', '|心血管内科|会诊科室|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('HXK', '呼吸内科', 22, 1, 0, 'HZKS', '会诊科室', '|HXK|HZKS|', '|呼吸内科|会诊科室|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('XHK', '消化内科', 23, 1, 0, 'HZKS', '会诊科室', '|XHK|HZKS|', '|消化内科|会诊科室|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('SJWK', '神经外科', 24, 1, 0, 'HZKS', '会诊科室', '|SJWK|HZKS|', '|神经外科|会诊科室|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('GK', '骨科', 25, 1, 0, 'HZKS', '会诊科室', '|GK|HZKS|', '|骨科|会诊科室|');
INSERT INTO ksdmb (ksdm, ksmc, xh, mjpb, zfpb, flksdm, flksmc, qbflksdm, qbflksmc)
VALUES ('PWK', '普外科', 26, 1, 0, 'HZKS', '会诊科室', '|PWK|HZKS|', '|普外科|会诊科室|');

-- Departure destinations: sycs orders the destination columns of the room
-- reports, pxxh the destination rows of the daily work report. A destination
-- holding "住院" or "手术" counts as a departure to admission.
INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '01', '住院', 1, 1);
INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '02', '手术', 2, 2);
INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '03', '离院', 3, 3);
INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '04', '转院', 4, 4);
INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '05', '自动离院', 5, 5);
INSERT INTO gydmb (dmlb, dmdm, dmmc, sycs, pxxh) VALUES ('LQQX0', '06', '死亡', 6, 6);
