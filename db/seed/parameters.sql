-- System parameters of system 1 that the windows read by name.
--
-- The administrator-lock password ("安全认证") and the lock-password row
-- ("SECURITYPWD") start without a value, so that the lock refuses every answer
-- until a password is set: scripts/demo-db stores the demo's lock password as a
-- digest, a real installation sets its own.

INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, bz, isupdate, pxxh)
VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, '统一账户安全认证', '停用', 'YWCS',
        '启用：登录密码按医院统一账户验证', 1, 1);
INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, bz, isupdate, pxxh)
VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, '安全认证', NULL, 'YWCS',
        '管理员安全认证密码（摘要形式）', 0, 2);
INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, bz, isupdate, pxxh)
VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, 'SECURITYPWD', NULL, 'YWCS',
        '安全认证密码（摘要形式），由修改安全认证窗口维护', 0, 3);
INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, bz, isupdate, pxxh)
VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, '读卡器类型', '磁卡读卡器', 'YWCS',
        '磁卡读卡器或市民卡读卡器', 1, 4);
INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, bz, isupdate, pxxh)
VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, 'HIS接口事务', '停用', 'SJKCS',
        '启用：职工信息从医院信息系统读取', 1, 1);
INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl, bz, isupdate, pxxh)
VALUES (seq_xtcsb_jlxh.NEXTVAL, 1, '唯一号名称', '病案号', 'JMCS',
        '登记查询中病人唯一号一栏的标题', 1, 1);
