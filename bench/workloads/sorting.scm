(define numbers (map (lambda (i) (modulo (* i 7919) 10007)) (iota 1000)))
(define vec (list->vector numbers))

(define (work)
  (+ (list-ref (sort numbers <) 500) (vector-ref (sort vec (lambda (a b) (> a b))) 100)))
